#include "warprep/materiel_question.h"

namespace qel {

void MaterielQuestion_Open(int) {}

}  // namespace qel
