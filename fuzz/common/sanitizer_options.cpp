// AddressSanitizer's defaults for every fuzz target (ASAN_OPTIONS still overrides each one).
//
// quarantine_size_mb=64: freed blocks wait in a quarantine before their memory is used again, so a
// use after free is still caught. The default of 256 MB is sized for long-running programs; a fuzz
// target frees much the same blocks for every input, and a quarantine that large only spreads the
// inputs over fresh memory (page faults and a cold cache: about a fifth of the client-world
// targets' time). 64 MB still holds what the last dozens to hundreds of inputs freed, far more than
// the one input that a use after free has to happen in to be reproduced.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64"; }
