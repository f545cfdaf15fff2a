// The updater: brings the client's files up to date from the FTP servers and starts the client.
#include "updater/update_window.h"

int main(int argc, char** argv) { return qel::patchwell::Patchwell_Main(argc, argv); }
