#pragma once
// The texts of the sound settings window and the music player.

namespace qel::sound_text {

inline constexpr const char kCaption[] = "\xA1m\xAD\xB5\xB6q\xBD\xD5\xBE\xE3\xA1n";  // 《音量調整》
inline constexpr const char kMusicHead[] = "\xAD\xB5\xBC\xD6[\xA4p<-->\xA4j]";  // 音樂[小<-->大]
inline constexpr const char kEffectsHead[] = "\xAD\xB5\xAE\xC4[\xA4p<-->\xA4j]";  // 音效[小<-->大]
inline constexpr const char kOn[] = "\xB6}\xB1\xD2";  // 開啟
inline constexpr const char kOff[] = "\xC3\xF6\xB3\xAC";  // 關閉
inline constexpr const char kMusicOn[] = "\xAD\xB5\xBC\xD6\xB6}\xB1\xD2";  // 音樂開啟
inline constexpr const char kMusicOff[] = "\xAD\xB5\xBC\xD6\xC3\xF6\xB3\xAC";  // 音樂關閉
inline constexpr const char kEffectsOn[] = "\xAD\xB5\xAE\xC4\xB6}\xB1\xD2";  // 音效開啟
inline constexpr const char kEffectsOff[] = "\xAD\xB5\xAE\xC4\xC3\xF6\xB3\xAC";  // 音效關閉
inline constexpr const char kLoad[] = "\xB8\xFC\xA4J";  // 載入
inline constexpr const char kPlay[] = "\xBC\xBD\xA9\xF1";  // 播放
inline constexpr const char kStop[] = "\xB0\xB1\xA4\xEE";  // 停止
inline constexpr const char kDelete[] = "\xA7R\xB0\xA3";  // 刪除
inline constexpr const char kPrevious[] = "\xA4W\xA4@\xAD\xBA";  // 上一首
inline constexpr const char kNext[] = "\xA4U\xA4@\xAD\xBA";  // 下一首
inline constexpr const char kChooseOk[] = "\xBD\x54\xA9\x77";      // 確定
inline constexpr const char kChooseCancel[] = "\xA8\xFA\xAE\xF8";  // 取消

}  // namespace qel::sound_text
