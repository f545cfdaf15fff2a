#pragma once
// The launcher program: creates the window, runs its message loop until a button ends it or the
// window is closed. There is no single-instance test.
namespace qel::launcher {

int Gatehall_Run();

}  // namespace qel::launcher
