// The game client. Runs only when started with the argument "1" (the updater and the launcher
// start it so); anything else ends it without a message.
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
