// A source of the warning table's probe project (CMakeLists.txt beside it),
// which is configured, never built.
