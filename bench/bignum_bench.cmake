# GMP only as the yardstick of the big-integer benchmark; the game never links it.
target_include_directories(bignum_bench PRIVATE ${GMP_INCLUDE_DIR})
target_link_libraries(bignum_bench PRIVATE ${GMP_LIB})
