#pragma once
// The texts of the login road's windows and answers (Big5).
#include <string_view>

namespace qel::login_text {

// 同意
inline constexpr std::string_view kAgree = "\xA6P\xB7N";
// 不同意
inline constexpr std::string_view kDisagree = "\xA4\xA3\xA6P\xB7N";
// 帳號密碼錯誤
inline constexpr std::string_view kWrongPassword = "\xB1" "b\xB8\xB9\xB1K\xBDX\xBF\xF9\xBB~";
// 密碼錯誤，遊戲即將結束
inline constexpr std::string_view kPasswordFinal = "\xB1K\xBDX\xBF\xF9\xBB~\xA1" "A\xB9" "C\xC0\xB8\xA7Y\xB1N\xB5\xB2\xA7\xF4";
// 請選擇遊戲主機
inline constexpr std::string_view kChooseServer = "\xBD\xD0\xBF\xEF\xBE\xDC\xB9" "C\xC0\xB8\xA5" "D\xBE\xF7";
// 注意!!此伺服器資料將不定時清除
inline constexpr std::string_view kServerClearNotice = "\xAA`\xB7N!!\xA6\xB9\xA6\xF8\xAA" "A\xBE\xB9\xB8\xEA\xAE\xC6\xB1N\xA4\xA3\xA9w\xAE\xC9\xB2M\xB0\xA3";
// 綠燈表示人數較不擁擠
inline constexpr std::string_view kLegend = "\xBA\xF1\xBFO\xAA\xED\xA5\xDC\xA4H\xBC\xC6\xB8\xFB\xA4\xA3\xBE\xD6\xC0\xBD";
// 密碼長度不足
inline constexpr std::string_view kPwdShort = "\xB1K\xBDX\xAA\xF8\xAB\xD7\xA4\xA3\xA8\xAC";
// 密碼不得有空白字串
inline constexpr std::string_view kPwdBlank = "\xB1K\xBDX\xA4\xA3\xB1o\xA6\xB3\xAA\xC5\xA5\xD5\xA6r\xA6\xEA";
// 輸入密碼與確認密碼不同
inline constexpr std::string_view kPwdMismatch = "\xBF\xE9\xA4J\xB1K\xBDX\xBBP\xBDT\xBB{\xB1K\xBDX\xA4\xA3\xA6P";
// 暗碼長度不足
inline constexpr std::string_view kCodeShort = "\xB7t\xBDX\xAA\xF8\xAB\xD7\xA4\xA3\xA8\xAC";
// 暗碼不得有空白字串
inline constexpr std::string_view kCodeBlank = "\xB7t\xBDX\xA4\xA3\xB1o\xA6\xB3\xAA\xC5\xA5\xD5\xA6r\xA6\xEA";
// 輸入暗碼與確認暗碼不同
inline constexpr std::string_view kCodeMismatch = "\xBF\xE9\xA4J\xB7t\xBDX\xBBP\xBDT\xBB{\xB7t\xBDX\xA4\xA3\xA6P";
// 刪除人物角色
inline constexpr std::string_view kDelTitle = "\xA7R\xB0\xA3\xA4H\xAA\xAB\xA8\xA4\xA6\xE2";
// 輸入密碼
inline constexpr std::string_view kEnterPwd = "\xBF\xE9\xA4J\xB1K\xBDX";
// 輸入暗碼
inline constexpr std::string_view kEnterCode = "\xBF\xE9\xA4J\xB7t\xBDX";
// 密碼暗碼錯誤!!
inline constexpr std::string_view kWrongCodesLine = "\xB1K\xBDX\xB7t\xBDX\xBF\xF9\xBB~!!";
// 刪除角色後,你的所有等級、資料將會一起被刪除!你確定要刪除角色?
inline constexpr std::string_view kAskDelete = "\xA7R\xB0\xA3\xA8\xA4\xA6\xE2\xAB\xE1,\xA7" "A\xAA\xBA\xA9\xD2\xA6\xB3\xB5\xA5\xAF\xC5\xA1" "B\xB8\xEA\xAE\xC6\xB1N\xB7|\xA4@\xB0_\xB3Q\xA7R\xB0\xA3!\xA7" "A\xBDT\xA9w\xADn\xA7R\xB0\xA3\xA8\xA4\xA6\xE2?";
// 更改密碼暗碼
inline constexpr std::string_view kChgTitle = "\xA7\xF3\xA7\xEF\xB1K\xBDX\xB7t\xBDX";
// 舊 密 碼
inline constexpr std::string_view kOldPwd = "\xC2\xC2 \xB1K \xBDX";
// 新 密 碼
inline constexpr std::string_view kNewPwd = "\xB7s \xB1K \xBDX";
// 舊 暗 碼
inline constexpr std::string_view kOldCode = "\xC2\xC2 \xB7t \xBDX";
// 新 暗 碼
inline constexpr std::string_view kNewCode = "\xB7s \xB7t \xBDX";
// 確定要更改密碼與暗碼?
inline constexpr std::string_view kAskChange = "\xBDT\xA9w\xADn\xA7\xF3\xA7\xEF\xB1K\xBDX\xBBP\xB7t\xBDX?";
// 刪除角色成功!遊戲即將結束
inline constexpr std::string_view kDeleted = "\xA7R\xB0\xA3\xA8\xA4\xA6\xE2\xA6\xA8\xA5\x5C!\xB9" "C\xC0\xB8\xA7Y\xB1N\xB5\xB2\xA7\xF4";
// 創造新角色失敗
inline constexpr std::string_view kCreateFailed = "\xB3\xD0\xB3y\xB7s\xA8\xA4\xA6\xE2\xA5\xA2\xB1\xD1";
// 名字不合法
inline constexpr std::string_view kNameIllegal = "\xA6W\xA6r\xA4\xA3\xA6X\xAAk";
// 名字重複
inline constexpr std::string_view kNameTaken = "\xA6W\xA6r\xAD\xAB\xBD\xC6";
// 密碼暗碼錯誤
inline constexpr std::string_view kWrongCodes = "\xB1K\xBDX\xB7t\xBDX\xBF\xF9\xBB~";
// 重複Login
inline constexpr std::string_view kDupLogin = "\xAD\xAB\xBD\xC6Login";
// 帳號被鎖
inline constexpr std::string_view kLocked = "\xB1" "b\xB8\xB9\xB3Q\xC2\xEA";
// 密碼輸錯3次
inline constexpr std::string_view kThreeWrong = "\xB1K\xBDX\xBF\xE9\xBF\xF9" "3\xA6\xB8";
// 已經登錄別台Server
inline constexpr std::string_view kOtherServer = "\xA4w\xB8g\xB5n\xBF\xFD\xA7O\xA5xServer";
// 無此玩家(設定好友)
inline constexpr std::string_view kNoPlayerFriend = "\xB5L\xA6\xB9\xAA\xB1\xAE" "a(\xB3]\xA9w\xA6n\xA4\xCD)";
// 無此玩家(設定黑名單)
inline constexpr std::string_view kNoPlayerBlack = "\xB5L\xA6\xB9\xAA\xB1\xAE" "a(\xB3]\xA9w\xB6\xC2\xA6W\xB3\xE6)";
// 外號不合法
inline constexpr std::string_view kNickIllegal = "\xA5~\xB8\xB9\xA4\xA3\xA6X\xAAk";
// 座騎名稱不合法
inline constexpr std::string_view kMountIllegal = "\xAEy\xC3M\xA6W\xBA\xD9\xA4\xA3\xA6X\xAAk";
// 戰騎名稱不合法
inline constexpr std::string_view kSteedIllegal = "\xBE\xD4\xC3M\xA6W\xBA\xD9\xA4\xA3\xA6X\xAAk";
// 更改密碼暗碼成功
inline constexpr std::string_view kChanged = "\xA7\xF3\xA7\xEF\xB1K\xBDX\xB7t\xBDX\xA6\xA8\xA5\x5C";
// 在天牢無法更改密碼
inline constexpr std::string_view kJail = "\xA6" "b\xA4\xD1\xA8" "c\xB5L\xAAk\xA7\xF3\xA7\xEF\xB1K\xBDX";

// The phrases of the scene notices (numbers 1..10; 9 and 10 are empty).
inline constexpr std::string_view kScenePhrases[10] = {
    "\xA5\xBB\xA4\xEB\xA7\xDA\xADx\xB3\xA1\xB6\xA4\xB7l\xAF\xD3\xADx\xB8\xEA",  // 本月我軍部隊損耗軍資
    "\xADx\xC2\xB3",                                                        // 軍糧
    "\xA5\xBC\xB0\xD1\xBBP\xA5\xD8\xAB" "e\xA4\xF1\xC1\xC9",                   // 未參與目前比賽
    "\xB3\xD1\xBEl\xC1`\xA7L\xB6q",                                        // 剩餘總兵量
    "\xBD\xFD\xAD\xAB\xA8\xAE\xB3\xD1\xBEl\xA7L\xB6q",                        // 輜重車剩餘兵量
    "\xA4j\xB1N\xB3\xD1\xBEl\xA7L\xB6q",                                  // 大將剩餘兵量
    "\xADx\xAEv\xB3\xD1\xBEl\xA7L\xB6q",                                  // 軍師剩餘兵量
    "\xB3\xD1\xBEl\xC1`\xA4h\xAE\xF0\xAD\xC8",                              // 剩餘總士氣值
    "",
    "",
};
// 該場景限制善惡值-1001以下玩家進入
inline constexpr std::string_view kKarmaLimit =
    "\xB8\xD3\xB3\xF5\xB4\xBA\xAD\xAD\xA8\xEE\xB5\xBD\xB4" "c\xAD\xC8-1001\xA5H\xA4U\xAA\xB1\xAE" "a\xB6i\xA4J";

}  // namespace qel::login_text
