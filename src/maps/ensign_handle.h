#pragma once
// The banner cache: the server's and the local version of each of the 800 banners, the banners
// still to fetch and the number of the game server, with the per-server cache files
// "ensign\server<N>\EnsignsData.aed" (the 800 pictures) and "Versions.dat" (800 version bytes).
// The server's code 42 drives it: announcement, compare, batches of 30 requests, answers.
//
// The files are written on a thread of their own (each through a temporary file and a rename), so
// the frame never waits for a synced write of the 345,600-byte table. A synchronisation that
// changed a banner asks for a save; it is handed over at once when the last save of that server is
// an interval old (the settings' ensignSaveIntervalMs), otherwise by Step when it is: however fast
// the servers run their cycles, and however often they alternate, each server's table is written
// at most once an interval. A change of server parks the last server's save asked for (a copy of
// its table and versions) until its interval allows, and a server's cache is loaded from its
// newest contents not written yet (parked or handed over) before its files. What is still asked
// for or parked is written when the cache goes (the game stage's end).
#include <array>
#include <map>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

class TDrawEnsignForm;
class WriteBehind;

class TEnsignHandle {
 public:
  static constexpr std::size_t kBatch = 30;
  static constexpr std::size_t kDataBytes = 800 * 432;

  // "ensign\server" + the number in decimal.
  static std::string ServerFolder(std::uint8_t server);
  // The table and the local versions from the current server's files; missing files change nothing.
  void LoadServerCache();
  // Every tick: hands each save asked for or parked over to the writer once its server's interval
  // since the last allows.
  void Step();
  // Hands every save still asked for or parked over at once and waits until all are written.
  void FinishSaving();
  // Appends every banner whose server version differs from its local one and is not listed yet;
  // true when the list is then not empty.
  bool CompareVersions();
  // Asks for the first 30 listed banners (all when fewer).
  void RequestChanged() const;
  // Banner n answered: its local version takes the server's, its list entry becomes 0. The entry's
  // index, or the list's length when n was not asked for.
  std::size_t MarkReceived(std::uint16_t n);
  // Takes the answered entries out of the list. When none is left the list is empty, a save of both
  // files is asked for (when an answer changed a banner since the last one) and the answer is false;
  // otherwise true.
  bool DropReceived();

  // The handler of code 42: 1 announcement, 2 banners, 3 upload accepted, 4 compare. Every banner
  // that arrives goes into the table (and is drawn); the files are saved once a synchronisation
  // that changed a banner it asked for is complete, into the folder of the announced server. An announcement of the
  // server whose cache is loaded keeps the table in memory (its newest state, saved or not).
  void HandleMessage(std::string& payload);

  // The banner editor: opened once (for a militia head with the upload button), closed, its
  // drawing kept as "ensign\sample0.ens" when changed, or uploaded as the own militia's banner
  // (and kept as "ensign\MyEnsign.ens").
  void OpenEditor();
  void CloseEditor();
  void KeepFromEditor();
  void UploadFromEditor();
  TEnsignHandle();
  ~TEnsignHandle();

  std::array<std::uint8_t, 800> ServerVersions{};
  std::array<std::uint8_t, 800> LocalVersions{};
  std::vector<std::uint16_t> ChangeList;
  std::uint8_t ServerNumber = 0;

 private:
  struct ParkedSave {
    std::string versions;
    std::string data;
  };
  static std::string DataPath(std::uint8_t server);
  static std::string VersionsPath(std::uint8_t server);
  bool IntervalPassed(std::uint8_t server) const;
  void AskSave();
  ParkedSave Snapshot() const;
  void HandOverSave();
  void HandOver(std::uint8_t server, ParkedSave save);
  void ParkSave();

  std::unique_ptr<TDrawEnsignForm> editor_, retiredEditor_;
  // An answered banner is not in a save asked for yet.
  bool unsaved_ = false;
  bool cacheLoaded_ = false;
  // A save of the current server asked for and not handed over yet; the saves of other servers
  // waiting for their interval; when each server's last save was handed over (game clock).
  bool saveAsked_ = false;
  std::map<std::uint8_t, ParkedSave> parked_;
  std::map<std::uint8_t, std::uint32_t> handedOverAt_;
  std::unique_ptr<WriteBehind> writer_;
};

// Created when the game stage begins; null before.
extern TEnsignHandle* g_EnsignHandle;

}  // namespace qel
