// A probe for the name check (cmake/GlobalNames.cmake): of these, only the
// first is a function of our own in the global namespace, and the check
// must name it and nothing else.
int PlantedGlobalFunction(int value);
int PlantedGlobalFunction(int value) { return value + 1; }

namespace probe {
int NamespacedFunction(int value);
int NamespacedFunction(int value) { return value + 2; }
}  // namespace probe

namespace {
int HiddenFunction(int value) { return value + 3; }
}  // namespace

struct ProbeClass {
  static int Member(int value);
};
int ProbeClass::Member(int value) { return HiddenFunction(value); }
