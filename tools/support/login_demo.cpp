#include "support/login_demo.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "charset/cv_code.h"
#include "media/scrambled_text.h"
#include "platform/text_codec.h"
#include "support/demo_canvas.h"
#include "support/mrg_writer.h"

namespace qel::test {

namespace {

constexpr std::uint32_t LoginRgb(int r, int g, int b) { return static_cast<std::uint32_t>(r << 16 | g << 8 | b); }

using Canvas = DemoCanvas;

constexpr std::uint32_t kPanel = LoginRgb(222, 210, 180);
constexpr std::uint32_t kLoginEdge = LoginRgb(90, 60, 30);
constexpr std::uint32_t kInk = LoginRgb(60, 30, 10);
constexpr std::uint32_t kLoginKey = 0x0000FF;  // the colour key: 31 in 5-6-5

// A button of two frames side by side: raised, then pressed.
Bytes LoginButton(int w, int h, std::string_view label, std::uint32_t face) {
  Canvas c(2 * w, h, face);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * w;
    c.Frame(x0, 0, x0 + w, h, kLoginEdge);
    c.Fill(x0 + 1, f == 0 ? h - 3 : 1, x0 + w - 1, f == 0 ? h - 1 : 3, LoginRgb(120, 90, 50));
    c.Label(label, x0 + w / 2 + f, h / 2 + f, 1, LoginRgb(255, 255, 255));
  }
  return c.Pic565();
}

struct PanelLabel {
  std::string_view text;
  int cx, cy;
};

// A panel with a double frame, a title and labels.
Bytes Panel(int w, int h, std::string_view title, bool keyedCorners, std::initializer_list<PanelLabel> labels = {},
            std::uint32_t fill = kPanel) {
  Canvas c(w, h, fill);
  c.Frame(0, 0, w, h, kLoginEdge);
  c.Frame(3, 3, w - 3, h - 3, kLoginEdge);
  if (keyedCorners)
    for (int i = 0; i < 3; ++i) c.Set(i, 0, kLoginKey), c.Set(0, i, kLoginKey), c.Set(w - 1 - i, 0, kLoginKey), c.Set(w - 1, i, kLoginKey);
  if (!title.empty()) c.Label(title, w / 2, 14, 2, kInk);
  for (const auto& l : labels) c.Label(l.text, l.cx, l.cy, 2, kInk);
  return c.Pic565();
}

Bytes Field(int w, int h) {
  Canvas c(w, h, LoginRgb(250, 248, 240));
  c.Frame(0, 0, w, h, kLoginEdge);
  return c.Pic565();
}

// ---- The character creation stage ----

constexpr std::uint32_t kNight = LoginRgb(30, 34, 52);
constexpr std::uint32_t kLoginGold = LoginRgb(230, 200, 120);
constexpr std::uint32_t kLoginParchment = LoginRgb(226, 214, 184);

// A button of two frames, raised and pressed (the creation window draws the pressed frame of the
// chosen sex and class), with the colour key around a rounded face.
Bytes ChoiceButton(int w, int h, std::string_view label, std::uint32_t face) {
  Canvas c(2 * w, h, kLoginKey);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * w;
    c.Fill(x0 + 1, 0, x0 + w - 1, h, f == 0 ? face : kLoginGold);
    c.Fill(x0, 1, x0 + w, h - 1, f == 0 ? face : kLoginGold);
    c.Frame(x0 + 1, 1, x0 + w - 1, h - 1, kLoginEdge);
    c.Label(label, x0 + w / 2, h / 2, 1, f == 0 ? LoginRgb(255, 255, 255) : kInk);
  }
  return c.Pic565();
}

// A small button of two frames with a drawn mark: 0 minus, 1 plus, 2 a drop arrow.
Bytes MarkButton(int w, int h, int mark) {
  Canvas c(2 * w, h, kLoginKey);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * w, cx = x0 + w / 2 + f, cy = h / 2 + f;
    c.Fill(x0, 0, x0 + w, h, f == 0 ? LoginRgb(150, 110, 60) : LoginRgb(110, 80, 45));
    c.Frame(x0, 0, x0 + w, h, kLoginEdge);
    const std::uint32_t ink = LoginRgb(255, 240, 200);
    if (mark == 2) {
      for (int r = 0; r < 5; ++r) c.Fill(cx - 4 + r, cy - 2 + r, cx + 5 - r, cy - 1 + r, ink);
      continue;
    }
    c.Fill(cx - 4, cy - 1, cx + 5, cy + 1, ink);
    if (mark == 1) c.Fill(cx - 1, cy - 4, cx + 1, cy + 5, ink);
  }
  return c.Pic565();
}

// A rating diamond, whole or its left half; the rest sees through.
Bytes Diamond(bool half) {
  Canvas c(14, 14, kLoginKey);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < (half ? 7 : 14); ++x)
      if (std::abs(2 * x - 13) + std::abs(2 * y - 13) <= 13) c.Set(x, y, LoginRgb(120, 200, 240));
  return c.Pic565();
}

// A word of the login and creation stages' pictures: Chinese where the install's font was read (by the login
// tool), else its Latin stand-in.
std::string CreationWord(const char* utf8, const char* latin) {
  return DemoCanvas_HasFont() ? Utf8ToBig5(utf8) : std::string(latin);
}

// The creation window's background (800 x 600, colour key 0 unused): the labels of the name boxes,
// the birthday, the look rows, sex, face and class, dark places under the white texts and a
// parchment band under the dark class description.
Bytes CreationBackground() {
  Canvas c(800, 600, kNight);
  for (int y = 0; y < 600; y += 4) c.Fill(0, y, 800, y + 1, LoginRgb(36, 40, 60));
  const auto word = CreationWord;
  c.Label(word("創造角色", "NEW CHARACTER"), 400, 22, 3, kLoginGold);
  const std::uint32_t dark = LoginRgb(12, 12, 18);
  // The name boxes and the birthday.
  c.Label(word("姓名", "NAME"), 100, 67, 2, kLoginGold);
  c.Label(word("字", "NAME 2"), 317, 67, 1, kLoginGold);
  c.Label(word("生日", "BORN"), 538, 67, 1, kLoginGold);
  for (const auto& [x0, x1] : {std::pair{129, 293}, {339, 503}, {566, 611}, {638, 683}}) {
    c.Fill(x0, 55, x1, 79, dark);
    c.Frame(x0, 55, x1, 79, kLoginGold);
  }
  // The portrait and the look rows.
  c.Frame(96, 100, 236, 232, kLoginGold);
  // (clear of row 100, where the appearance window cuts this picture)
  c.Label(word("外貌", "LOOKS"), 324 + 28, 112, 1, kLoginGold);
  for (int k = 1; k <= 7; ++k) {
    const int y = 122 + 34 * (k - 1);
    c.Label(word("部位", "PART ") + std::to_string(k), 280, y + 7, 1, kLoginGold);
    c.Fill(342, y, 362, y + 14, dark);
  }
  // The sex and face labels stand left of x 91: the appearance window shows the part of this
  // picture right of it under its own controls, where a label of a missing control would mislead.
  c.Label(word("性別", "SEX"), 74, 254, 1, kLoginGold);
  c.Label(word("臉型", "FACE"), 74, 324, 1, kLoginGold);
  c.Fill(110, 312, 198, 334, dark);
  c.Frame(110, 312, 198, 334, kLoginGold);
  // The preview and the class: the window shows the chosen class's button pressed at (513, 142),
  // above the preview, so its label stands left of that place and the buttons below choose it.
  c.Frame(430, 170, 596, 310, kLoginGold);
  c.Label(word("職業", "CLASS"), 478, 154, 1, kLoginGold);
  // The ratings and the description.
  c.Label(word("能力", "RATINGS"), 70, 394, 1, kLoginGold);
  for (int i = 0; i < 6; ++i) c.Label(std::to_string(i + 1), 132 + 101 * i, 394, 1, kLoginGold);
  c.Fill(96, 404, 704, 500, kLoginParchment);
  c.Frame(96, 404, 704, 500, kLoginEdge);
  return c.Pic565();
}

// A dark drop-down panel for white lines.
Bytes DarkPanel(int w, int h) {
  Canvas c(w, h, LoginRgb(24, 22, 30));
  c.Frame(0, 0, w, h, kLoginGold);
  return c.Pic565();
}

// Two 12 x 12 lamp frames: lit, then dark.
Bytes Lamp(std::uint32_t lit) {
  Canvas c(24, 12, kLoginKey);
  for (int f = 0; f < 2; ++f)
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) {
        const int dx = 2 * x - 11, dy = 2 * y - 11;
        if (dx * dx + dy * dy <= 110) c.Set(f * 12 + x, y, f == 0 ? lit : LoginRgb(70, 70, 70));
      }
  return c.Pic565();
}

Bytes Arrow(bool up) {
  Canvas c(10, 10, kLoginKey);
  for (int y = 0; y < 5; ++y) c.Fill(4 - y, up ? 3 + y : 6 - y, 6 + y, (up ? 3 + y : 6 - y) + 1, kLoginEdge);
  return c.Pic565();
}

Canvas ServerCanvas() {
  Canvas c(800, 600, LoginRgb(40, 52, 80));
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; x += 1)
      if ((x + y) % 40 == 0) c.Set(x, y, LoginRgb(50, 64, 96));
  c.Label(CreationWord("選擇伺服器", "CHOOSE A SERVER"), 400, 50, 3, LoginRgb(240, 220, 160));
  for (int g = 1; g <= 8; ++g) {
    const int dx = 170 * ((g - 1) / 2), dy = 237 * ((g - 1) % 2);
    c.Fill(70 + dx, 104 + dy, 228 + dx, 306 + dy, kPanel);
    c.Frame(70 + dx, 104 + dy, 228 + dx, 306 + dy, kLoginEdge);
    c.Fill(205 + dx, 106 + dy, 219 + dx, 302 + dy, LoginRgb(200, 185, 150));
  }
  // The bottom bar, below the lower lists (they reach 543): the lamp legend is written in red on
  // it from y 548, so the bar is dark and is the legend's plate, with OK and EXIT on its right.
  c.Fill(60, 544, 740, 584, LoginRgb(30, 26, 34));
  c.Frame(60, 544, 740, 584, kLoginEdge);
  return c;
}

Bytes ServerBackground() { return ServerCanvas().Pic565(); }

// A piece of the server list's background at (x, y): a simplified-Chinese system lays the patches
// over the title and the gaps above the two rows of lists, so they carry its own characters.
Bytes ServerPatch(int x, int y, int w, int h) {
  const SimplifiedLettering simplified;
  const Canvas whole = ServerCanvas();
  Canvas patch(w, h, 0);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) patch.Set(px, py, whole.At(x + px, y + py));
  return patch.Pic565();
}

void WriteFile(const std::filesystem::path& path, std::string_view data) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

}  // namespace

namespace {
Bytes MakeLoginPictureArchive() {
  MrgWriter w;
  w.Add("ServerF", ServerBackground());
  w.Add("SERVER_Patch3", ServerPatch(323, 21, 154, 58));
  w.Add("SERVER_Patch1", ServerPatch(287, 79, 226, 22));
  w.Add("SERVER_Patch2", ServerPatch(287, 316, 226, 22));
  w.Add("chnl116", Lamp(LoginRgb(40, 220, 60)));
  w.Add("b_smallball03", Lamp(LoginRgb(240, 200, 40)));
  w.Add("chnl106", Lamp(LoginRgb(230, 40, 40)));
  w.Add("cb54", Arrow(true));
  w.Add("cb44", Arrow(false));
  Canvas thumb(9, 9, kLoginEdge);
  w.Add("312ball01", thumb.Pic565());
  const std::uint32_t green = LoginRgb(60, 140, 70), red = LoginRgb(160, 60, 50), grey = LoginRgb(110, 110, 120);
  // The windows take the names ending in "s" on a simplified-Chinese system.
  for (const char* set : {"", "s"}) {
    const SimplifiedLettering simplified(*set != '\0');
    w.Add(std::string("Btn_Yes4") + set, LoginButton(38, 22, "OK", green));
    w.Add(std::string("Btn_Exit1") + set, LoginButton(38, 22, CreationWord("離開", "EXIT"), red));
  }
  // The login window's clear button and the game's cancel, refuse and NO buttons share this one.
  w.Add("btn_no4", LoginButton(38, 22, "NO", grey));
  w.Add("btn_yes1", LoginButton(38, 22, "OK", green));
  w.Add("btn_no1", LoginButton(38, 22, "NO", red));
  w.Add("btn_yes2", LoginButton(56, 28, "OK", green));
  // The login and first-login windows (their "s" forms in the simplified-Chinese system's characters).
  const auto word = CreationWord;
  for (const std::string name : {"LoginF", "LoginFs"}) {
    const SimplifiedLettering simplified(name.back() == 's');
    w.Add(name, Panel(478, 160, "", true, {{word("帳號", "ACCOUNT"), 90, 41}, {word("密碼", "PASSWORD"), 90, 91}}));
  }
  for (const std::string name : {"chpasswordf", "chpasswordfs"}) {
    const SimplifiedLettering simplified(name.back() == 's');
    w.Add(name, Panel(620, 450, word("首次登入", "FIRST LOGIN"), true,
                      {{word("密碼", "PASSWORD"), 130, 97},
                       {word("確認密碼", "CONFIRM"), 130, 147},
                       {word("暗碼", "CODE"), 130, 197},
                       {word("確認暗碼", "CONFIRM"), 130, 247}}));
  }
  // The small box of the notices, questions and the input boxes of both stages, which write in
  // red, blue and grey as well as dark ink: a white paper, where red reads too, and where the
  // texts that several of them write opaque on white (the game master's box' prompt lines) stand
  // without a patch of their own.
  w.Add("smallform2", Panel(220, 190, "", true, {}, LoginRgb(255, 255, 255)));
  // The message boxes' box: their text in dark ink, the short notice's title in red and its line
  // in olive, all of which read on the same paler paper.
  w.Add("SmallForm3", Panel(220, 120, "", true, {}, LoginRgb(248, 244, 232)));
  w.Add("cb32", Field(130, 26));
  // The caret (its first column, which the editors cut out) on a see-through field: the editors
  // that take it as their background (the auction's, the automatic password's) stand on fields
  // their windows draw.
  {
    Canvas caret(150, 22, LoginRgb(0, 0, 0));
    caret.Fill(0, 0, 1, 22, LoginRgb(235, 225, 190));
    w.Add("cb3", caret.Pic565());
  }
  // The creation stage: its window, buttons, pickers and the personality test.
  // A simplified-Chinese system's pictures ("creatfs", "ctp1s") in its characters.
  w.Add("creatf", CreationBackground());
  {
    const SimplifiedLettering simplified;
    w.Add("creatfs", CreationBackground());
  }
  w.Add("ctbsl", ChoiceButton(31, 21, word("男", "M"), LoginRgb(60, 90, 160)));
  w.Add("ctgsl", ChoiceButton(31, 21, word("女", "F"), LoginRgb(170, 70, 110)));
  w.Add("ctlbtn", MarkButton(20, 14, 0));
  w.Add("ctrbtn", MarkButton(20, 14, 1));
  w.Add("cb45", MarkButton(20, 20, 2));
  // The six classes by the names their descriptions end in.
  const std::pair<const char*, const char*> classes[] = {{"義士", "KNIGHT"}, {"辯士", "ORATOR"}, {"道士", "TAOIST"},
                                                         {"仕女", "LADY"},   {"巫女", "WITCH"},  {"美女", "BEAUTY"}};
  for (int k = 0; k < 6; ++k)
    w.Add("ctp" + std::to_string(k + 1), ChoiceButton(82, 23, word(classes[k].first, classes[k].second), LoginRgb(90, 70, 50)));
  {
    const SimplifiedLettering simplified;
    w.Add("ctp1s", ChoiceButton(82, 23, word(classes[0].first, classes[0].second), LoginRgb(90, 70, 50)));
  }
  w.Add("diamondA", Diamond(false));
  w.Add("diamondH", Diamond(true));
  w.Add("FaceDn", DarkPanel(88, 80));
  w.Add("MonthDn", DarkPanel(40, 220));
  w.Add("DayDn", DarkPanel(130, 150));
  {
    // The creation quiz's back: one dark page, on which it writes its question and answers in
    // white and yellow and stands its guide (75, 118) and the new character (41, 200) on the left.
    Canvas talk(470, 330, LoginRgb(24, 22, 30));
    talk.Frame(0, 0, 470, 330, kLoginGold);
    w.Add("twotkf", talk.Pic565());
  }
  w.Add("Editorh", Field(122, 24));
  return w.SortByName().Build();
}
}  // namespace

const Bytes& LoginPictureArchive() {
  static const Bytes made = MakeLoginPictureArchive();
  return made;
}

std::string DemoAgreement(const std::vector<std::string>& extraLines) {
  std::vector<std::string> lines = {Utf8ToBig5("練習用的使用者協議"), "",
                                    Utf8ToBig5("本安裝僅供練習，連線到本機的練習伺服器。"),
                                    Utf8ToBig5("按「同意」繼續，按「不同意」結束。")};
  for (const auto& line : extraLines) lines.push_back(Utf8ToBig5(line));
  const Bytes bytes = TScrambledText::Build(lines, TScrambledText::AgreementRule());
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> DemoServerAddresses() { return {"127.0.0.1", kDemoExtraServers[0], kDemoExtraServers[1]}; }

std::string ServerIniText(const std::vector<std::pair<std::string, std::string>>& servers) {
  std::string out;
  for (const auto& [name, address] : servers) out += name + "*" + address + "\r\n";
  return out;
}

std::string DemoServerIni(const std::string& serverAddress, bool simplified) {
  const auto name = [simplified](const char* utf8) {
    const std::string big5 = Utf8ToBig5(utf8);
    return simplified ? Big5_ToGB(big5) : big5;
  };
  return ServerIniText({{name("練習伺服器"), serverAddress}, {name("測試二"), kDemoExtraServers[0]}}) + "|\r\n" +
         ServerIniText({{name("第二組"), kDemoExtraServers[1]}});
}

void WriteLoginDemoFiles(const std::string& root, const std::string& serverAddress) {
  const std::filesystem::path base(root);
  const Bytes& pictures = LoginPictureArchive();
  WriteFile(base / "pic/login.mrg", std::string_view(reinterpret_cast<const char*>(pictures.data()), pictures.size()));
  // In the encoding the client reads it in on the system the install is made on.
  WriteFile(base / "server.ini", DemoServerIni(serverAddress, Locale_IsSimplifiedChinese()));
  WriteFile(base / "msgsvr.ini", serverAddress + "\r\n");
  const std::string agree = DemoAgreement({});
  WriteFile(base / "dat/agree.dat", agree);
  // A simplified-Chinese system reads its agreement in GB2312.
  WriteFile(base / "dat/agrees.dat", Big5_ToGB(agree));
  WriteFile(base / "html/index_renew.htm",
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Welcome !!</title></head><body>"
            "<h1>Welcome !!</h1><p>This demo install logs in to the practice server on this machine. "
            "Any account of the form TN12345 works; the password decides the answer (see docs/PLAYING.md).</p>"
            "</body></html>\n");
  std::string words;
  for (std::string word : {Utf8ToBig5("笨蛋"), std::string("idiot")}) {
    std::string rec(41, '\0');
    rec[0] = static_cast<char>(word.size());
    rec.replace(1, word.size(), word);
    words += rec;
  }
  WriteFile(base / "dat/database.dat", words);
}

}  // namespace qel::test
