// The game client. Runs only when started with the argument "1" from its install folder (the
// updater and the launcher start it so); anything else ends it with status 2 and a line on stderr.
// Every end on an error has a non-zero status and says why in one line on stderr.
#include <string>
#include <vector>

#include "platform/display.h"
#include "shell/main_form.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  qel::Display display;
  qel::TForm1 form(&display);
  return form.Run(args);
}
