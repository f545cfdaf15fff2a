#pragma once
// The runs of `scripts/play` that share this user's practice game server. Each run, while it
// lasts, keeps a file in the runs folder named by its process number and holding the start time
// of that process (the 22nd field of /proc/PID/stat), so that a number used again by another
// process does not count. A run that ended without taking its file away (killed) no longer counts
// either, and its file is taken away here.
//
// The folder's "lock" file serialises a run's joining (registering, then finding or starting the
// server) against the server's stopping (looking at the runs a last time and taking its port file
// away): a run either is seen by the server, or finds no port file and starts a new server.
#include <filesystem>

namespace qel::test {

class PracticeRuns {
 public:
  explicit PracticeRuns(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Whether a registered run's process still lives; the files of runs that ended are removed.
  bool AnyAlive() const;
  // When no run is left: under the folder's lock, looks once more and removes the port file.
  // True when the server is to stop now.
  bool StopWhenNoneLeft(const std::filesystem::path& portFile) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace qel::test
