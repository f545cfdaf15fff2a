// Adds the login road's files to a demo install folder: the window pictures ("pic/login.mrg"),
// "server.ini" and "msgsvr.ini" naming the practice server on this machine, the agreement, the
// welcome page and a banned-word list. No game data: everything is generated.
//
//   tool_make_login_demo INSTALL_FOLDER
#include <cstdio>
#include <string>

#include "support/demo_canvas.h"
#include "support/font_writer.h"
#include "support/login_demo.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s INSTALL_FOLDER\n", argv[0]);
    return 2;
  }
  std::string root = argv[1];
  if (root.empty() || root.back() != '/') root += '/';
  // The pictures carry their words in the install's own small fonts, when the font tool has
  // rendered them.
  using qel::test::FontWriter;
  qel::test::DemoCanvas_UseFont(root + qel::test::FontFileName(FontWriter::kSmall, false));
  qel::test::DemoCanvas_UseSimplifiedFont(root + qel::test::FontFileName(FontWriter::kSmall, true));
  qel::test::WriteLoginDemoFiles(root, "127.0.0.1");
  return 0;
}
