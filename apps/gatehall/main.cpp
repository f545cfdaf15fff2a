// The launcher: a picture window that starts the updater or the display-settings program, shows
// the game's web page, or quits.
#include "launcher/gatehall_app.h"

int main() { return qel::launcher::Gatehall_Run(); }
