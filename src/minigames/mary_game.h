#pragma once
// The lottery wheel.
namespace qel {

// Asks the server to open the lottery wheel.
void Mary_RequestOpen();

}  // namespace qel
