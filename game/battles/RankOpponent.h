#pragma once
// A generated, named opponent: a ladder rung or a sect competition slot. It is
// never stored; the same seed always gives the same person.
#include "game/shell/ListItemData.h"

#include <cstdint>
#include <string>

namespace lingtai {

class RankOpponent : public ListItemData {
public:
    RankOpponent() = default;
    RankOpponent(int32_t seed, int32_t position, int32_t bigLvl) : seed(seed), position(position), bigLvl(bigLvl) {}

    // Surname followed directly by the given name.
    std::string GetName() const override;

    // Seeds the shared generator with the opponent's seed and draws its surname,
    // gender and given name, in that order. The generator is left on that
    // sequence so a caller can go on drawing; the caller reseeds it from the
    // clock (Util::ReseedRandom) when it is done.
    void DrawIdentity();

    int32_t GetSeed() const { return seed; }
    void SetSeed(int32_t v) { seed = v; }
    int32_t GetPosition() const { return position; }
    void SetPosition(int32_t v) { position = v; }
    const std::string& GetSurname() const { return surname; }
    void SetSurname(std::string v) { surname = std::move(v); }
    const std::string& GetGivenName() const { return givenName; }
    void SetGivenName(std::string v) { givenName = std::move(v); }
    bool GetGender() const { return gender; }
    void SetGender(bool v) { gender = v; }
    int32_t GetBigLvl() const { return bigLvl; }
    void SetBigLvl(int32_t v) { bigLvl = v; }
    int32_t GetSmallLvl() const { return smallLvl; }
    void SetSmallLvl(int32_t v) { smallLvl = v; }

private:
    int32_t seed = 0;
    // Ladder position 0 … 9 (rank 10 − position), or a competition slot.
    int32_t position = 0;
    std::string surname;
    std::string givenName;
    bool gender = false;
    int32_t bigLvl = 0;
    // Used by the sect competition only; the ladder fights at the realm's top level.
    int32_t smallLvl = 0;
};

}  // namespace lingtai
