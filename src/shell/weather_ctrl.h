#pragma once
// The weather controller: the parts the network senders touch.

namespace qel {

class Tcs_WeatherCtrl {
 public:
  // Set while the weather waits for a city inquiry; cleared when one is sent.
  bool InquiryFlag = false;
};

extern Tcs_WeatherCtrl* g_WeatherCtrl;

}  // namespace qel
