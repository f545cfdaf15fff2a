#pragma once
// Plain one-pixel-at-a-time forms of the pixel routines of media/mmx.h, written straight from
// their rules (groups of four, the skipped all-key group, the checkerboard lanes). They serve as
// the reference the vector routines are checked against, and as the fallback on processors
// without SSE2.
#include <cstdint>

#include "common/rect.h"

namespace qel::mmx_scalar {

void BlitKey(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
             int srcPitch, int dstPitch, std::uint16_t key);
void BlitKey555(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
                int srcPitch, int dstPitch, std::uint16_t key);
void BlitAdd(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
             int srcPitch, int dstPitch, std::uint16_t key);
void BlitTint(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
              int srcPitch, int dstPitch, std::uint16_t tint, std::uint16_t key);
void BlitChecker(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
                 int srcPitch, int dstPitch, int phase, std::uint16_t key);
void BlitCheckerTint(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
                     int srcPitch, int dstPitch, int phase, std::uint16_t tint, std::uint16_t key);
void BlitMax(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
             int srcPitch, int dstPitch);
void BlitScreenGlow(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
                    int srcPitch, int dstPitch, std::uint16_t* light, int shift, std::uint16_t cap,
                    std::uint16_t key);
void FillScreenRows(std::uint16_t* buffer, std::uint16_t colour, int rows);
void LightPass565(const std::uint16_t* work, std::uint16_t* target, const std::uint16_t* light,
                  int targetPitch, int rows, std::uint16_t ambient);
void LightPass555(const std::uint16_t* work, std::uint16_t* target, const std::uint16_t* light,
                  int targetPitch, int rows, std::uint16_t ambient);

}  // namespace qel::mmx_scalar
