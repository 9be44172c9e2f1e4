# GCC 12 reports a false overlap in std::string's inlined copy at -O2 (as the
# test targets do, this target turns that warning off).
target_compile_options(dungeon_bench PRIVATE -Wno-restrict)
