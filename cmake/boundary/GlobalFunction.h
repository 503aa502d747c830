#pragma once
// A probe for the name check (cmake/GlobalNames.cmake): a header's inline
// and template functions in the global namespace, which an optimised object
// that calls them keeps no symbol of; the reading of the sources must name
// both. The functions of a namespace, of a class and the operator beside
// them are not global names of ours.

inline int PlantedInlineFunction(int value) { return value + 4; }

template <class T>
T PlantedTemplateFunction(T value) {
  return value + 5;
}

namespace probe {
inline int InlineInNamespace(int value) { return value + 6; }
}  // namespace probe

struct ProbeValue {
  int value = 0;
  int Twice() const { return value * 2; }
};
inline bool operator==(ProbeValue a, ProbeValue b) { return a.value == b.value; }
