# The false overlap warning of GCC 12 (see the top-level CMakeLists.txt).
target_compile_options(dungeon_bench PRIVATE ${LINGTAI_NO_FALSE_RESTRICT})
