#include "maps/ensign_handle.h"

#include "maps/ensign_editor.h"
#include "ui/menu_handler.h"
#include "world/role.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <exception>
#include <string>

#include "common/errors.h"
#include "common/game_clock.h"
#include "common/settings.h"
#include "nation/nation_tables.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "platform/paths.h"
#include "platform/write_behind.h"
#include "ui/ensign_pic.h"
#include "ui/prompt_line.h"

namespace qel {

TEnsignHandle* g_EnsignHandle = nullptr;

namespace {

constexpr std::size_t kEntryBytes = 437;
constexpr const char* kUploadAccepted = "\xB7\xF9\xC0\xB2\xB3]\xA9w\xA6\xA8\xA5\x5C";  // 盟徽設定成功

// The 800 pictures lie one after the other, as the data file holds them.
static_assert(sizeof(TEnsignPic) == TEnsignPic::kBytes && sizeof(EnsignTable) == TEnsignHandle::kDataBytes);
std::uint8_t* EnsignTableBytes() { return reinterpret_cast<std::uint8_t*>(EnsignTable.data()); }

}  // namespace

std::string TEnsignHandle::ServerFolder(std::uint8_t server) { return "ensign\\server" + std::to_string(server); }

void TEnsignHandle::LoadServerCache() {
  // A save of this server's files not written yet holds their newest contents: it is taken in
  // place of the files (a parked one is this cache's own again, still to be saved).
  std::optional<std::string> table, versions;
  if (const auto parked = parked_.find(ServerNumber); parked != parked_.end()) {
    table = std::move(parked->second.data);
    versions = std::move(parked->second.versions);
    parked_.erase(parked);
    saveAsked_ = true;
  } else if (writer_) {
    table = writer_->Newest(DataPath(ServerNumber));
    versions = writer_->Newest(VersionsPath(ServerNumber));
  }
  if (!table)
    if (const auto data = File_Read(DataPath(ServerNumber))) table.emplace(data->begin(), data->end());
  if (!versions)
    if (const auto data = File_Read(VersionsPath(ServerNumber))) versions.emplace(data->begin(), data->end());
  if (table) {
    // A shorter file fills the rest with zeros; a longer one is cut.
    const std::size_t taken = std::min(table->size(), kDataBytes);
    std::uint8_t* bytes = EnsignTableBytes();
    std::copy_n(table->begin(), taken, bytes);
    std::fill(bytes + taken, bytes + kDataBytes, std::uint8_t{0});
  }
  if (versions) {
    LocalVersions.fill(0);
    std::copy_n(versions->begin(), std::min(versions->size(), LocalVersions.size()), LocalVersions.begin());
  }
}

std::string TEnsignHandle::DataPath(std::uint8_t server) { return ServerFolder(server) + "\\EnsignsData.aed"; }
std::string TEnsignHandle::VersionsPath(std::uint8_t server) { return ServerFolder(server) + "\\Versions.dat"; }

bool TEnsignHandle::IntervalPassed(std::uint8_t server) const {
  const auto last = handedOverAt_.find(server);
  return last == handedOverAt_.end() || GameClock::Now() - last->second >= GetSettings().ensignSaveIntervalMs;
}

void TEnsignHandle::Step() {
  // Each server's files are handed over at most once an interval, the current server's from the
  // table, another's from what was parked when the server changed.
  if (saveAsked_ && IntervalPassed(ServerNumber)) HandOverSave();
  for (auto it = parked_.begin(); it != parked_.end();) {
    if (!IntervalPassed(it->first)) {
      ++it;
      continue;
    }
    const std::uint8_t server = it->first;
    ParkedSave save = std::move(it->second);
    it = parked_.erase(it);
    HandOver(server, std::move(save));
  }
}

void TEnsignHandle::FinishSaving() {
  // A server whose folder cannot be made keeps no other server's save from being written; its
  // error is raised once the others are.
  std::exception_ptr failed;
  try {
    if (saveAsked_) HandOverSave();
  } catch (const std::exception&) {
    failed = std::current_exception();
  }
  while (!parked_.empty()) {
    auto first = parked_.begin();
    const std::uint8_t server = first->first;
    ParkedSave save = std::move(first->second);
    parked_.erase(first);
    try {
      HandOver(server, std::move(save));
    } catch (const std::exception&) {
      if (!failed) failed = std::current_exception();
    }
  }
  if (writer_) writer_->Finish();
  if (failed) std::rethrow_exception(failed);
}

void TEnsignHandle::AskSave() {
  unsaved_ = false;
  saveAsked_ = true;
  Step();
}

TEnsignHandle::ParkedSave TEnsignHandle::Snapshot() const {
  // The versions written are those of the pictures the table holds: all the server's once a
  // synchronisation is complete.
  return {std::string(reinterpret_cast<const char*>(LocalVersions.data()), LocalVersions.size()),
          std::string(reinterpret_cast<const char*>(EnsignTableBytes()), kDataBytes)};
}

void TEnsignHandle::HandOverSave() {
  saveAsked_ = false;
  HandOver(ServerNumber, Snapshot());
}

void TEnsignHandle::HandOver(std::uint8_t server, ParkedSave save) {
  handedOverAt_[server] = GameClock::Now();
  if (!writer_) writer_ = std::make_unique<WriteBehind>();
  const bool versions = writer_->Write(VersionsPath(server), std::move(save.versions));
  const bool data = writer_->Write(DataPath(server), std::move(save.data));
  if (!versions || !data) throw ReadError("Cannot create " + ServerFolder(server));
}

void TEnsignHandle::ParkSave() {
  if (!saveAsked_) return;
  saveAsked_ = false;
  parked_[ServerNumber] = Snapshot();
}

bool TEnsignHandle::CompareVersions() {
  for (std::uint16_t n = 1; n <= 800; ++n) {
    if (ServerVersions[n - 1u] == LocalVersions[n - 1u]) continue;
    if (std::find(ChangeList.begin(), ChangeList.end(), n) == ChangeList.end()) ChangeList.push_back(n);
  }
  return !ChangeList.empty();
}

void TEnsignHandle::RequestChanged() const {
  if (!g_MsgSender || ChangeList.empty()) return;
  g_MsgSender->SendBannerQuery(std::span(ChangeList).first(std::min(ChangeList.size(), kBatch)));
}

std::size_t TEnsignHandle::MarkReceived(std::uint16_t n) {
  const auto it = std::find(ChangeList.begin(), ChangeList.end(), n);
  if (n == 0 || it == ChangeList.end()) return ChangeList.size();
  LocalVersions[n - 1u] = ServerVersions[n - 1u];
  *it = 0;
  unsaved_ = true;
  return static_cast<std::size_t>(it - ChangeList.begin());
}

bool TEnsignHandle::DropReceived() {
  std::erase(ChangeList, 0);
  if (!ChangeList.empty()) return true;
  // The files are saved when an answer of this synchronisation changed a banner.
  if (unsaved_) AskSave();
  return false;
}

void TEnsignHandle::HandleMessage(std::string& payload) {
  switch (Msg_ReadByte(payload)) {
    case 1: {
      const std::uint8_t server = Msg_ReadByte(payload);
      if (!cacheLoaded_ || server != ServerNumber) {
        // What the last server's synchronisation changed waits for that server's interval, kept
        // apart from the table; nothing is waited for here.
        ParkSave();
        ServerNumber = server;
        LoadServerCache();
        cacheLoaded_ = true;
      }
      const std::size_t count = std::min(payload.size(), ServerVersions.size());
      std::memcpy(ServerVersions.data(), payload.data(), count);
      break;
    }
    case 2: {
      // Every whole picture of a known banner goes into the table and is drawn; only those asked
      // for change their versions and count as answered, so a banner nobody asked for asks for no
      // save by itself. The files belong to the server that announced itself, whatever number an
      // answer names.
      Msg_ReadByte(payload);
      for (std::size_t at = 0; at + kEntryBytes <= payload.size(); at += kEntryBytes) {
        const auto* e = reinterpret_cast<const std::uint8_t*>(payload.data() + at);
        const std::uint16_t n = static_cast<std::uint16_t>(e[0] | e[1] << 8);
        const std::uint16_t length = static_cast<std::uint16_t>(e[3] | e[4] << 8);
        // Only whole pictures of a known banner are taken; the entry keeps its 437 bytes either way.
        if (n < 1 || n > 800 || length != TEnsignPic::kBytes) continue;
        std::copy_n(e + 5, TEnsignPic::kBytes, EnsignTable[n - 1u].Bytes.begin());
        MarkReceived(n);
      }
      if (DropReceived()) RequestChanged();
      break;
    }
    case 3:
      PromptLine_Show(kUploadAccepted, 0);
      break;
    case 4:
      if (CompareVersions()) RequestChanged();
      break;
    default:
      break;
  }
}

TEnsignHandle::TEnsignHandle() = default;

TEnsignHandle::~TEnsignHandle() {
  CloseEditor();
  try {
    FinishSaving();
  } catch (const std::exception&) {
    // The folder could not be made: the cache is fetched again next time.
  }
}

void TEnsignHandle::OpenEditor() {
  if (editor_) return;
  retiredEditor_.reset();
  // Only the head of a militia that stands first in its alliance (or belongs to none) uploads.
  const bool head = g_Role && g_Role->MilitiaPost == 1 && Nation_IsFactionHeadOrFree(static_cast<int>(g_Role->MilitiaNo));
  if (g_Role && g_Role->MilitiaNo >= 1 && g_Role->MilitiaNo <= kEnsignCount)
    EnsignStartPicture = EnsignTable[g_Role->MilitiaNo - 1u];
  editor_ = std::make_unique<TDrawEnsignForm>(head);
  g_DrawEnsignForm = editor_.get();
  editor_->OnClose = [this] { CloseEditor(); };
  editor_->OnOk = [this] { KeepFromEditor(); };
  editor_->OnUpload = [this] { UploadFromEditor(); };
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(editor_.get());
    g_MenuHandler->SetFocus(editor_.get(), true);
  }
  editor_->SetVisible(true);
}

void TEnsignHandle::CloseEditor() {
  if (!editor_) return;
  if (g_MenuHandler) {
    g_MenuHandler->ShowForm(editor_.get(), false);
    g_MenuHandler->RemoveForm(editor_.get());
  }
  if (g_DrawEnsignForm == editor_.get()) g_DrawEnsignForm = nullptr;
  // Closed from the editor's own click: freed at the next opening.
  retiredEditor_ = std::move(editor_);
}

void TEnsignHandle::KeepFromEditor() {
  if (!editor_) return;
  if (editor_->Working.Bytes != editor_->Opening.Bytes) {
    const auto& b = editor_->Working.Bytes;
    if (!File_WriteAtomic("ensign\\sample0.ens", std::string_view(reinterpret_cast<const char*>(b.data()), b.size())))
      throw ReadError("Cannot create ensign\\sample0.ens");
  }
  CloseEditor();
}

void TEnsignHandle::UploadFromEditor() {
  if (!editor_ || !g_Role) return;
  editor_->Opening = editor_->Working;
  const std::uint16_t militia = g_Role->MilitiaNo;
  if (militia < 1 || militia > kEnsignCount) throw RangeError("banner number " + std::to_string(militia));
  EnsignTable[militia - 1u] = editor_->Working;
  const std::string_view bytes(reinterpret_cast<const char*>(editor_->Working.Bytes.data()), TEnsignPic::kBytes);
  if (g_MsgSender) g_MsgSender->SendBannerUpload(bytes);
  if (!File_WriteAtomic("ensign\\MyEnsign.ens", bytes)) throw ReadError("Cannot create ensign\\MyEnsign.ens");
  CloseEditor();
}

}  // namespace qel
