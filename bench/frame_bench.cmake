# The allocation counter replaces global operator new/delete with malloc/free;
# GCC's inliner then reports a false new/free mismatch at -O2.
target_compile_options(frame_bench PRIVATE -Wno-mismatched-new-delete)
