/*
 * Paints the grid of study slots from the current player's data and handles the taps on it. Init
 * binds the widgets of each slot once; RefreshSlots repaints them on opening, on each tick and
 * after a successful pick, so the panel keeps no copy of levels or techniques. Filling a slot
 * takes two steps: OnSlotClick opens the technique list with a handler, and the list's later
 * confirmation reaches OnGfPicked, which checks the pick and equips it.
 */
#include "game/items/ui/StudyGfUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ui/GfListUI.h"
#include "game/items/ui/GfSetUI.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

#include <string>
#include <vector>

namespace lingtai {

void StudyGfUI::Init() {
    grid = Bind<eng::GridLayoutGroup>(kGridPath);
    eng::Node& gridNode = grid->node();
    // The layout has to hold buttons named slot_0 to slot_47. The assertion pins the constant to
    // that number, and the check after the loop compares it with the slot count of the rules at
    // run time.
    static_assert(kSlotCount == 48);
    for (int32_t k = 0; k < kSlotCount; ++k) {
        Slot& s = slots[static_cast<size_t>(k)];
        const std::string name = TextTable::FormatWith(kSlotNameFormat, k);
        // The index is captured by value, since the loop variable is gone by the time of a tap.
        s.button = BindButton(gridNode, name, [this, k] { OnSlotClick(k); });
        eng::Node& root = s.button->node();
        s.lock = Bind<eng::Text>(root, kSlotLock);
        s.name = Bind<eng::Text>(root, kSlotName);
        s.info = Bind<eng::Text>(root, kSlotInfo);
        s.bar = Bind<eng::Slider>(root, kSlotBar);
    }
    if (GfManager::GetSlotCount() != kSlotCount) ReportBindError("panel StudyGfUI: slot count differs from the rules");
    BindButton(kBackPath, [this] { OnCloseClick(); });
    BindButton(kBrowsePath, [this] { OnBrowseClick(); });
    Close();
}

void StudyGfUI::Open() {
    // Painted before the panel opens, so that it does not come up with the slots of an earlier
    // visit.
    RefreshSlots();
    BaseUI::Open();
    MainFunUI::FitGridCellWidth(*grid);
}

bool StudyGfUI::RefreshOnTick() {
    RefreshSlots();
    return true;
}

void StudyGfUI::RefreshSlots() {
    auto player = CurrentPlayer();
    if (!player) return;
    const auto [big, small] = player->GetLvlPair();
    const int32_t total = PeoManager::ToTotalLvl(big, small);
    // The same widgets serve a slot in its three states: locked, empty and filled. Each branch
    // therefore sets the button and all four children; a child left out would keep the look of the
    // previous state.
    for (int32_t k = 0; k < kSlotCount; ++k) {
        Slot& s = slots[static_cast<size_t>(k)];
        const auto [ob, os] = GfManager::GetSlotOpenLvl(k);
        // Both level pairs become total levels, so big and small level compare as one number. An
        // equal total already opens the slot.
        if (total < PeoManager::ToTotalLvl(ob, os)) {
            s.lock->node().SetActive(true);
            s.lock->SetText(TextTable::FormatWith(kLockFormat, PeoManager::GetJingjieInfo(ob, os).name,
                                                  TextTable::GetText(Txt::UnlocksSuffix)));
            s.button->SetInteractable(false);
            s.name->node().SetActive(false);
            s.info->node().SetActive(false);
            s.bar->node().SetActive(false);
            continue;
        }
        s.button->SetInteractable(true);
        const std::shared_ptr<GfData> gf = player->GetEquippedGf(k);
        if (!gf) {
            s.lock->node().SetActive(true);
            s.lock->SetText(TextTable::GetText(Txt::GfSlotEmpty));
            s.name->node().SetActive(false);
            s.info->node().SetActive(false);
            s.bar->node().SetActive(false);
            continue;
        }
        s.lock->node().SetActive(false);
        s.name->node().SetActive(true);
        s.info->node().SetActive(true);
        s.bar->node().SetActive(true);
        const LvlExpTrack& track = gf->GetProficiency();
        s.name->SetText(GfListUI::ShownName(*gf));
        s.info->SetText(TextTable::FormatWith(
            kInfoFormat, gf->IsZiChuang() ? TextTable::GetText(Txt::GfZiChuangTag) : std::string(),
            GfManager::GetGradeQualityText(gf->GetGrade(), gf->GetQuality()),
            GfManager::GetProficiencyText(track.GetLvl())));
        // The bar shows the share of the current proficiency level: 30 experience of 120 needed
        // gives 0.25. A need of zero shows an empty bar instead of dividing by zero.
        const double need = track.GetLvlNeed().need;
        s.bar->SetValueWithoutNotify(need > 0 ? static_cast<float>(track.GetExp() / need) : 0.f);
    }
}

void StudyGfUI::OnCloseClick() { CloseAndRefreshBelow(); }

void StudyGfUI::OnBrowseClick() {
    PlaySound(SoundId::btn);
    if (auto* gm = GameManager::Instance()) gm->GetPanelAs<GfListUI>(PanelId::gflistui).OpenGfList("", false, 1, -1);
}

void StudyGfUI::OnSlotClick(int32_t slot) {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    auto player = CurrentPlayer();
    if (!gm || !player) return;
    const std::pair<int32_t, int32_t> lvl = player->GetLvlPair();
    const auto [ob, os] = GfManager::GetSlotOpenLvl(slot);
    // The button's state dates from the last repaint, so the level is tested again against the
    // player as of now.
    if (PeoManager::ToTotalLvl(lvl.first, lvl.second) < PeoManager::ToTotalLvl(ob, os)) return;
    if (std::shared_ptr<GfData> gf = player->GetEquippedGf(slot)) {
        gm->GetPanelAs<GfSetUI>(PanelId::gfsetui).OpenFor(gf);
        return;
    }
    auto& list = gm->GetPanelAs<GfListUI>(PanelId::gflistui);
    list.OpenGfList(TextTable::GetText(Txt::GfPickToStudy), false, 1, -1);
    // The handler runs after this method has returned, so slot and level pair are captured by
    // value. An empty pick answers 1 before front() could be called on an empty list.
    list.onGfSelEvent = [this, slot, lvl](const GfListUI::GfList& picked) {
        return picked.empty() ? 1 : OnGfPicked(slot, lvl, picked.front());
    };
}

// The tests run before anything is changed, so a refused pick leaves the slots as they were. The
// player is fetched again because time has passed since the tap.
int StudyGfUI::OnGfPicked(int32_t slot, std::pair<int32_t, int32_t> lvl, const std::shared_ptr<GfData>& gf) {
    auto player = CurrentPlayer();
    if (!player || !gf) return 1;
    if (player->IsGfEquipped(gf->GetId())) {
        Notice(TextTable::GetText(Txt::GfAlreadyStudied));
        return 1;
    }
    // Just the big level counts here: with a need of 3, a player at big level 2 is refused
    // whatever the small level.
    const int32_t need = GfManager::GetStudyBigLvl(gf->GetGrade());
    if (lvl.first < need) {
        Notice(TextTable::Format(Txt::GfStudyRealm, PeoManager::GetJingjieName(need)));
        return 1;
    }
    std::vector<ElementType> elements;
    gf->GetElements(elements);
    // The player needs points in each element of the technique; the first one missing is named and
    // ends the check. A technique without elements passes.
    for (ElementType e : elements) {
        if (player->GetLinggenPoint(e) <= 0) {
            Notice(TextTable::Format(Txt::GfMissingElement, GfManager::GetElementName(e)));
            return 1;
        }
    }
    player->EquipGf(slot, gf->GetId());
    RefreshSlots();
    return 0;
}

}  // namespace lingtai
