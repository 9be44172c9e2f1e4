// Big integer arithmetic beside GMP on the same operands, so the ratio reads
// off one run. Sizes are bits of the result-sized operand: add N+N, subtract
// N-N (a smaller value from a larger), multiply N/2 x N/2, divide N by N/2,
// decimal text of N.
#include "game/shell/BigNum.h"

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <memory>
#include <string>

using lingtai::BigNum;

namespace {

// Owns one GMP integer for its scope. Copying is deleted because a copied mpz_t would point at the
// same limbs, and both destructors would clear them.
struct Mpz {
    mpz_t v;
    Mpz() { mpz_init(v); }
    ~Mpz() { mpz_clear(v); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
};

// A random value of exactly `bits` bits, the same for every run.
void RandomBits(Mpz& out, int bits, unsigned long seed) {
    // The generator is built and seeded afresh on each call, so size and seed alone decide the
    // value. The BigNum and GMP halves of a pair pass the same seeds and so get equal operands.
    gmp_randstate_t state;
    gmp_randinit_mt(state);
    gmp_randseed_ui(state, seed);
    mpz_urandomb(out.v, state, static_cast<mp_bitcnt_t>(bits));
    // mpz_urandomb may leave leading zero bits, so the top bit is forced: for 100 bits, bit 99 is
    // set and the value lies in 2^99 to 2^100 - 1. `bits` must be at least 1.
    mpz_setbit(out.v, static_cast<mp_bitcnt_t>(bits - 1));
    gmp_randclear(state);
}

BigNum ToBigNum(const Mpz& m) {
    // Given a null buffer, mpz_get_str allocates the text with GMP's allocator, malloc unless
    // replaced, so free releases it.
    std::unique_ptr<char, void (*)(void*)> text(mpz_get_str(nullptr, 10, m.v), free);
    return BigNum::Parse(text.get()).value();
}

int Bits(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_BigNumAdd(benchmark::State& state) {
    Mpz a, b;
    RandomBits(a, Bits(state), 1);
    RandomBits(b, Bits(state), 2);
    const BigNum x = ToBigNum(a), y = ToBigNum(b);
    for (auto _ : state) benchmark::DoNotOptimize(x + y);
}

void BM_GmpAdd(benchmark::State& state) {
    // r outlives the loop, so once it has grown to the result's size GMP reuses its limbs.
    Mpz a, b, r;
    RandomBits(a, Bits(state), 1);
    RandomBits(b, Bits(state), 2);
    for (auto _ : state) {
        mpz_add(r.v, a.v, b.v);
        benchmark::DoNotOptimize(r.v);
    }
}

void BM_BigNumSubtract(benchmark::State& state) {
    Mpz a, b;
    RandomBits(a, Bits(state), 9);
    // One bit fewer keeps the difference positive: at 100 bits, a is at least 2^99 and b is below
    // it.
    RandomBits(b, Bits(state) - 1, 10);
    const BigNum x = ToBigNum(a), y = ToBigNum(b);
    for (auto _ : state) benchmark::DoNotOptimize(x - y);
}

void BM_GmpSubtract(benchmark::State& state) {
    Mpz a, b, r;
    RandomBits(a, Bits(state), 9);
    RandomBits(b, Bits(state) - 1, 10);
    for (auto _ : state) {
        mpz_sub(r.v, a.v, b.v);
        benchmark::DoNotOptimize(r.v);
    }
}

void BM_BigNumMultiply(benchmark::State& state) {
    Mpz a, b;
    RandomBits(a, Bits(state) / 2, 3);
    RandomBits(b, Bits(state) / 2, 4);
    const BigNum x = ToBigNum(a), y = ToBigNum(b);
    for (auto _ : state) benchmark::DoNotOptimize(x * y);
}

void BM_GmpMultiply(benchmark::State& state) {
    Mpz a, b, r;
    RandomBits(a, Bits(state) / 2, 3);
    RandomBits(b, Bits(state) / 2, 4);
    for (auto _ : state) {
        mpz_mul(r.v, a.v, b.v);
        benchmark::DoNotOptimize(r.v);
    }
}

void BM_BigNumDivide(benchmark::State& state) {
    Mpz a, b;
    RandomBits(a, Bits(state), 5);
    // The forced top bit also means the divisor can't be zero. At 1000 bits the divisor has 500,
    // giving a quotient of 500 or 501 bits.
    RandomBits(b, Bits(state) / 2, 6);
    const BigNum x = ToBigNum(a), y = ToBigNum(b);
    for (auto _ : state) benchmark::DoNotOptimize(x / y);
}

void BM_GmpDivide(benchmark::State& state) {
    Mpz a, b, r;
    RandomBits(a, Bits(state), 5);
    RandomBits(b, Bits(state) / 2, 6);
    for (auto _ : state) {
        mpz_tdiv_q(r.v, a.v, b.v);
        benchmark::DoNotOptimize(r.v);
    }
}

void BM_BigNumToString(benchmark::State& state) {
    Mpz a;
    RandomBits(a, Bits(state), 7);
    const BigNum x = ToBigNum(a);
    for (auto _ : state) benchmark::DoNotOptimize(x.ToString());
}

void BM_GmpToString(benchmark::State& state) {
    Mpz a;
    RandomBits(a, Bits(state), 7);
    // The two extra bytes are for a sign and the terminating null, as mpz_get_str requires: 100
    // bits need up to 31 digits, so 33 bytes. Sizing happens once, outside the timing.
    std::string buf(mpz_sizeinbase(a.v, 10) + 2, '\0');
    for (auto _ : state) {
        mpz_get_str(buf.data(), 10, a.v);
        benchmark::DoNotOptimize(buf.data());
    }
}

void BM_BigNumParse(benchmark::State& state) {
    Mpz a;
    RandomBits(a, Bits(state), 8);
    const std::string text = ToBigNum(a).ToString();
    for (auto _ : state) benchmark::DoNotOptimize(BigNum::Parse(text));
}

void BM_GmpParse(benchmark::State& state) {
    Mpz a, r;
    RandomBits(a, Bits(state), 8);
    // The digits come from BigNum's own ToString, as in BM_BigNumParse, so both parsers read the
    // same text.
    const std::string text = ToBigNum(a).ToString();
    for (auto _ : state) {
        mpz_set_str(r.v, text.c_str(), 10);
        benchmark::DoNotOptimize(r.v);
    }
}

}  // namespace

// Each Arg becomes range(0), which Bits reads. Keep sizes even, since multiply and divide halve
// them.
#define LINGTAI_BIGNUM_SIZES ->Arg(100)->Arg(1000)->Arg(3000)
BENCHMARK(BM_BigNumAdd) LINGTAI_BIGNUM_SIZES;
BENCHMARK(BM_GmpAdd) LINGTAI_BIGNUM_SIZES;
BENCHMARK(BM_BigNumSubtract) LINGTAI_BIGNUM_SIZES;
BENCHMARK(BM_GmpSubtract) LINGTAI_BIGNUM_SIZES;
BENCHMARK(BM_BigNumMultiply) LINGTAI_BIGNUM_SIZES;
BENCHMARK(BM_GmpMultiply) LINGTAI_BIGNUM_SIZES;
BENCHMARK(BM_BigNumDivide) LINGTAI_BIGNUM_SIZES;
BENCHMARK(BM_GmpDivide) LINGTAI_BIGNUM_SIZES;
BENCHMARK(BM_BigNumToString) LINGTAI_BIGNUM_SIZES;
BENCHMARK(BM_GmpToString) LINGTAI_BIGNUM_SIZES;
BENCHMARK(BM_BigNumParse) LINGTAI_BIGNUM_SIZES;
BENCHMARK(BM_GmpParse) LINGTAI_BIGNUM_SIZES;
