#pragma once
// The materiel production question ("將會得到" n "軍糧" or "藥品"): mode 1 provisions, 2 medicine.
namespace qel {

// Opens the question (war preparation fills this in; until then nothing opens).
void MaterielQuestion_Open(int mode);

}  // namespace qel
