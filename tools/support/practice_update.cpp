/*
 * Builds in memory what a practice update server hands out, and the text that leads an updater to
 * it. Each payload is finished first, compressed where needed, and the same string then goes into
 * the file map and into its list line, so content and listed size agree.
 */
#include "support/practice_update.h"

#include "platform/text_codec.h"
#include "support/login_demo.h"
#include "support/update_writers.h"

namespace qel::test {

namespace {

// One line of "update3.dat": kind, server name, local name, version, size.
std::string ServerLine(const char* kind, const std::string& serverName, const std::string& localName, const char* version,
                       const std::string& data) {
  // The size counts the bytes as served, so for a gzip file pass the compressed string, not its
  // source text.
  return std::string(kind) + " " + serverName + " " + localName + " " + version + " " + std::to_string(data.size()) + "\r\n";
}

}  // namespace

PracticeUpdateOffer PracticeUpdate() {
  PracticeUpdateOffer offer;
  const std::string notes =
      "Practice update 2\r\n"
      "\r\n"
      "This file, the agreement (dat\\agree.dat) and the welcome page (html\\index_renew.htm) came from the\r\n"
      "practice update server on this machine.\r\n";
  const std::string agreement = GzipBytes(DemoAgreement({"", "（本協議已由練習更新伺服器更新。）"}));
  const std::string bundle = GzipBytes(BundleBytes({
      {"html\\index_renew.htm",
       "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Welcome !!</title></head><body>"
       "<h1>Welcome !!</h1><p>This page came in a bundle from the practice update server.</p></body></html>\n"},
      {"html\\update_notes.htm",
       "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Update</title></head><body>"
       "<p>Practice update 2: new agreement, new welcome page, update_notes.txt.</p></body></html>\n"},
  }));
  offer.files["notes.txt"] = notes;
  offer.files["agree.gz"] = agreement;
  offer.files["pages.gz"] = bundle;
  // The second column repeats a key of the map above; the third is the name the local list uses,
  // so "pages.gz" arrives as "pages.pak".
  offer.files["update3.dat"] = "UPDATE LIST\r\n" + ServerLine("O", "notes.txt", "update_notes.txt", "2", notes) +
                               ServerLine("E", "agree.gz", "dat\\agree.dat", "2", agreement) +
                               ServerLine("C", "pages.gz", "pages.pak", "2", bundle);
  // The same three local names stand at version 1 against the server's 2; a file added above needs
  // its line here too.
  offer.localList = "AVWSEN\r\nupdate_notes.txt 1\r\ndat\\agree.dat 1\r\npages.pak 1\r\n";
  return offer;
}

std::string PracticeIsp0(std::uint16_t port) {
  return Utf8ToBig5("練習更新") + " 127.0.0.1 " + std::to_string(port) + " 5000 " + kPracticeFtpUser + "\r\nend\r\n";
}

}  // namespace qel::test
