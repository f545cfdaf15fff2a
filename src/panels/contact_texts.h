#pragma once
// Texts the contact window and its context menu share.
namespace qel::contact_text {

inline constexpr const char* kFriendWord = "\xA6n\xAA""B\xA4\xCD";          // 好朋友
inline constexpr const char* kBlacklistWord = "\xB6\xC2\xA6W\xB3\xE6";      // 黑名單
inline constexpr const char* kSetDone = "\xB3]\xA9w\xA6\xA8\xA5\\";         // 設定成功

}  // namespace qel::contact_text
