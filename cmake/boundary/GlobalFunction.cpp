// A probe for the name check (cmake/GlobalNames.cmake). Of what this file
// and its header define, the global functions of our own are
// PlantedGlobalFunction, which nm sees, PlantedStaticFunction, which the
// optimiser folds into its one caller and so leaves no symbol, and the
// header's inline and template ones: the check must name those four and
// nothing else.
#include "cmake/boundary/GlobalFunction.h"

#include <functional>

static int PlantedStaticFunction(int value) { return value * 3; }

int PlantedGlobalFunction(int value);
int PlantedGlobalFunction(int value) {
  return PlantedStaticFunction(PlantedInlineFunction(PlantedTemplateFunction(value)));
}

namespace probe {
int NamespacedFunction(int value);
int NamespacedFunction(int value) { return InlineInNamespace(value) + 2; }
}  // namespace probe

namespace {
int HiddenFunction(int value) { return value + 3; }
}  // namespace

// A variable made by a lambda and a table of braces are no functions.
const auto kProbeLambda = [](int value) { return value + 7; };
const int kProbeTable[][2] = {{1, 2}, {3, 4}};

struct ProbeClass {
  ProbeClass();
  static int Member(int value);
  int first_;
  ProbeValue second_;
  std::function<int(int)> third_;
};
ProbeClass::ProbeClass() : first_(HiddenFunction(1)), second_{2}, third_([](int v) { return v; }) {}
int ProbeClass::Member(int value) {
  return HiddenFunction(value) + ProbeValue{value}.Twice() + kProbeLambda(kProbeTable[1][0]);
}
