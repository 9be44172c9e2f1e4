# GMP only as the yardstick of the big-integer benchmark; the game never links it.
target_link_libraries(bignum_bench PRIVATE gmp)
