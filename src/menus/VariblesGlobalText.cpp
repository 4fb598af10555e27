/*
 * Pairs each text constant with its field name, so that code can walk the whole table instead of
 * naming fields one at a time. The table copies only pointers to the constants, so a text edited
 * in the header shows up here without further work, while a new field needs its own row and a
 * larger kCount.
 */
#include "menus/VariblesGlobalText.h"

#include "core/Reflect.h"

namespace duskhouse {

// Registers no fields or operations, so a scene cannot override a text through this component.
DH_REFLECT(VariblesGlobalText) {}

const std::array<VariblesGlobalText::Entry, VariblesGlobalText::kCount>& VariblesGlobalText::Entries() {
  // Built on the first call and kept for the life of the process, so the returned reference stays
  // valid. With too few rows for kCount, the remaining entries would silently hold null pointers.
  static const std::array<Entry, kCount> entries = {{
      {"Text1", Text1},
      {"Text2", Text2},
      {"Text3", Text3},
      {"Text4", Text4},
      {"Text5", Text5},
      {"Text6", Text6},
      {"Text7", Text7},
      {"Text8", Text8},
      {"Text9", Text9},
      {"Text10", Text10},
      {"Text11", Text11},
      {"Text12", Text12},
      {"Text13", Text13},
      {"Text14", Text14},
      {"Text15", Text15},
      {"Text16", Text16},
      {"Text17", Text17},
      {"Text18", Text18},
      {"Text19", Text19},
      {"Text20", Text20},
      {"Text21", Text21},
      {"Text22", Text22},
      {"Text23", Text23},
      {"Text24", Text24},
      {"Text25", Text25},
      {"Text26", Text26},
      {"Text27", Text27},
      {"Text28", Text28},
      {"Text29", Text29},
      {"Text30", Text30},
      {"Text31", Text31},
      {"Text32", Text32},
      {"Text33", Text33},
      {"Text34", Text34},
      {"Text35", Text35},
      {"Text36", Text36},
      {"Text37", Text37},
      {"Text38", Text38},
      {"Text39", Text39},
      {"Text40", Text40},
      {"Text41", Text41},
      {"Text42", Text42},
      {"Text43", Text43},
      {"Text44", Text44},
      {"Text45", Text45},
      {"Text46", Text46},
      {"Text47", Text47},
      {"Text48", Text48},
      {"Text49", Text49},
      {"Text50", Text50},
      {"Text51", Text51},
      {"Text52", Text52},
      {"Text53", Text53},
      {"Text54", Text54},
      {"Text55", Text55},
      {"Text56", Text56},
      {"Text57", Text57},
      {"Text58", Text58},
      {"Text59", Text59},
      {"Text60", Text60},
      {"Text61", Text61},
      {"NO_translate1", NO_translate1},
      {"NO_translate2", NO_translate2},
  }};
  return entries;
}

}  // namespace duskhouse
