#pragma once
// The two timed-state panels of the head-up display: the own character's and the war steed's.
namespace qel {

// Shows or hides a panel (the panels fill this in; until then nothing shows).
void OwnStatePanel_Show(bool show);
void SteedStatePanel_Show(bool show);

}  // namespace qel
