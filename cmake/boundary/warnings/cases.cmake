# The stale entries cmake/boundary/warnings plants
# (cmake/ConfigureProbe.cmake), each with the text of its refusal.
set(cases
  "target|probe_gone|*|restrict: the configure makes no target probe_gone"
  "source|probe_library|gone.cpp|restrict: there is no gone.cpp"
  "moved|probe_other|probe.cpp|restrict: probe.cpp is not a source of probe_other"
  "none|")
