/*
 * Plays a series of duels between the player and a list of opponents, one after another. Each duel
 * is computed in full first, which fills a queue of hits; a coroutine then takes hits off that
 * queue at the chosen speed and paints the bars, floating numbers and log. The win count is
 * therefore known before the screen shows it. One callback reports when the last duel has been
 * computed, another when the player closes the panel. Timed mode uses a different simulation and
 * hides the opponent's figures.
 */
#include "game/battles/ui/BattleUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lingtai {

namespace {

std::string Num(double v) { return Util::FormatDouble(v); }

// A ratio as a whole percent, cut toward zero; what is not a number shows 0.
int32_t Percent(double ratio) {
    const float scaled = static_cast<float>(ratio) * 100.0f;
    // A ratio of 0 / 0, as when both stats are zero, arrives here as not-a-number.
    if (!std::isfinite(scaled)) return 0;
    // The clamp keeps the value inside the int32 range, since converting a float beyond it is
    // undefined. 0.256 shows as 25.
    return static_cast<int32_t>(std::clamp(scaled, -1.0e9f, 1.0e9f));
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------

void BattleUI::BindUnit(UnitWidgets& w, const char* path) {
    // The root comes first because the other widgets are looked up beneath it, which lets both
    // sides share the same child names.
    w.root = Bind(path);
    w.name = Bind<eng::Text>(*w.root, kUnitNameChild);
    w.hp = Bind<eng::Slider>(*w.root, kUnitHpChild);
    w.hpText = Bind<eng::Text>(*w.root, kUnitHpTextChild);
    w.attr1 = Bind<eng::Text>(*w.root, kUnitAttr1Child);
    w.attr2 = Bind<eng::Text>(*w.root, kUnitAttr2Child);
}

void BattleUI::Init() {
    titleText = Bind<eng::Text>(kTitlePath);
    timedMark = Bind(kTimedMarkPath);
    winsText = Bind<eng::Text>(kWinsPath);
    chanceText = Bind<eng::Text>(kChancePath);
    BindUnit(leftUnit, kLeftPath);
    BindUnit(rightUnit, kRightPath);
    logView = Bind<eng::ScrollRect>(kLogViewPath);
    logText = Bind<eng::Text>(kLogTextPath);
    closeButton = BindButton(kClosePath, [this] { OnCloseClick(); });
    closeCaption = Bind<eng::Text>(closeButton->node(), kButtonLabelChild);
    eng::Button* speed = BindButton(kSpeedPath, [this] { OnSpeedClick(); });
    speedCaption = Bind<eng::Text>(speed->node(), kButtonLabelChild);

    std::string error;
    // Built once and cloned for each hit. Checking it here reports a broken layout at set-up
    // rather than in the middle of a fight.
    floatTemplate = eng::LayoutLoader::Main().Build(kFloatTemplate, &error);
    if (!floatTemplate) ReportBindError("panel BattleUI: no floating-number template: " + error);
    else if (!floatTemplate->Find(kFloatTextChild) || !floatTemplate->Find(kFloatTextChild)->GetComponent<eng::Text>())
        ReportBindError(std::string("panel BattleUI: the floating-number template has no text '") + kFloatTextChild + "'");

    SetPausesTick(true);
    Close();
}

// ---- the series --------------------------------------------------------------------

bool BattleUI::StartBattle(std::string_view title, const BattleUnit& playerUnit, const std::vector<BattleUnit>& list,
                           ResultCallback finish) {
    if (list.empty()) {
        // A fight needs an opponent: a caller's mistake, refused before anything changes.
        eng::LogError("battle '{}' refused: no opponent", title);
        return false;
    }
    onFinish = std::move(finish);
    // Drops a callback left from an earlier battle, so a caller has to set OnCloseEvent after this
    // method returns.
    OnCloseEvent = nullptr;
    titleText->SetText(title);
    SetLog(TextTable::GetText(Txt::BattleLogStart));
    player = playerUnit;
    enemies = list;
    currentEnemy = 0;
    timedMark->SetActive(TimedMode);
    // These counters must be reset before Open, which goes straight on to compute the first duel.
    duelIndex = 0;
    winCount = 0;
    hits.clear();
    hitsPlayed = 0;
    ShowWins();
    ShowSpeed(speedStep);
    Open();
    return true;
}

// Opening the panel always begins playback from the present duelIndex; StartBattle is what rewinds
// it.
void BattleUI::Open() {
    BaseUI::Open();
    BeginSeries();
}

void BattleUI::Close() {
    // Timed mode lasts for one battle, so the next one is ordinary unless it is set again.
    TimedMode = false;
    BaseUI::Close();
}

void BattleUI::BeginSeries() {
    // Runs before the painting so that both units are shown with the full health it gives them.
    NextDuel();
    ShowUnit(BattleSide::left);
    ShowUnit(BattleSide::right);
    ShowHitChances();
    closeCaption->SetText(kBlankText);
    // Hidden until EndSeries, so the button cannot cut the playback short.
    closeButton->node().SetActive(false);
    firstWait = true;
    // Two routines at once would both take hits from the same queue.
    if (routineId) StopRoutine(routineId);
    routineId = StartRoutine(UpdateBattleInfo());
}

// Computes one whole duel and queues its hits for playback. Returns false, changing nothing, once
// the opponents are used up.
bool BattleUI::NextDuel() {
    if (duelIndex >= static_cast<int64_t>(enemies.size())) return false;
    // Health does not carry over between duels; both sides start each one full.
    player.hp = player.maxHp;
    currentEnemy = static_cast<size_t>(duelIndex);
    BattleUnit& enemy = CurrentEnemy();
    enemy.hp = enemy.maxHp;
    ShowHitChances();
    // The log numbers duels from 1, and only when there are at least two.
    if (enemies.size() >= 2) AppendLog(TextTable::Format(Txt::BattleDuelNumber, duelIndex + 1));
    // From here duelIndex points at the next duel, while currentEnemy keeps the opponent being
    // shown.
    duelIndex += 1;
    hits.clear();

    simulated.clear();
    bool won = false;
    if (TimedMode) {
        const TimedDuelResult r = PeoManager::SimulateTimedDuel(player, enemy, simulated);
        // Timed mode also keeps the total damage dealt, because a duel there can end without a
        // kill.
        bossDamage = r.total;
        won = r.killed;
    } else {
        won = PeoManager::SimulateDuel(player, enemy, simulated);
    }
    hits.assign(simulated.begin(), simulated.end());
    // Undoes any loss the simulation left on the units. Playback has to start from full bars and
    // lower them hit by hit.
    player.hp = player.maxHp;
    enemy.hp = enemy.maxHp;
    // Already counted here, but ShowWins is not called until the hits have been played, so the
    // screen does not give the result away.
    if (won) winCount += 1;

    if (duelIndex >= static_cast<int64_t>(enemies.size()) && onFinish) {
        // The member is emptied before the call, so the callback runs once, and one that it sets
        // for a further battle is not lost.
        const ResultCallback finish = std::exchange(onFinish, nullptr);
        finish(Util::ClampToInt(winCount), Util::ClampToInt(std::max<int64_t>(enemies.size(), 1)));
    }
    return true;
}

eng::Routine BattleUI::UpdateBattleInfo() {
    for (;;) {
        // The longer opening pause happens once per series, not before each duel.
        if (firstWait) {
            firstWait = false;
            co_await eng::WaitSeconds(kFirstWaitSeconds);
        }
        // An empty queue means the current duel has been played out, so its result may now be
        // shown.
        if (hits.empty()) {
            ShowWins();
            // After playback player.hp holds what the last hit taken left. At 0 the duel was lost
            // and the series ends, even with opponents remaining.
            if (player.hp <= 0 || !NextDuel()) {
                EndSeries();
                co_return;
            }
            // A duel with no hit at all (it cannot happen in the rules) would
            // leave nothing to play: go straight on to the next one.
            if (hits.empty()) continue;
        }
        PlayHit();
        // The factor is read again for each hit, so a speed click takes effect from the next
        // pause. Factor 2 halves the wait.
        co_await eng::WaitSeconds(kHitSeconds / GetSpeedFactor(speedStep));
    }
}

void BattleUI::EndSeries() {
    // hitsPlayed runs over the whole series, so the rounds shown cover all duels played, not just
    // the last.
    const int32_t rounds = RoundsOf(hitsPlayed);
    const bool wonAll = winCount >= static_cast<int64_t>(enemies.size());
    AppendLog(wonAll ? TextTable::Format(Txt::BattleWonLine, rounds) : TextTable::Format(Txt::BattleLostLine, rounds));
    closeCaption->SetText(TextTable::Format(Txt::BattleCloseCaption, winCount, static_cast<int64_t>(enemies.size())));
    closeButton->node().SetActive(true);
}

void BattleUI::PlayHit() {
    // A copy, since the queue entry is removed at the end of this method.
    const HurtInfo hit = hits.front();
    // `side` names the unit that was struck: right means the player attacked.
    const bool enemyHit = hit.side == BattleSide::right;
    BattleUnit& enemy = CurrentEnemy();
    const std::string playerLabel =
        TextTable::FormatWith(kPlayerLabelFormat, TextTable::GetText(Txt::BattlePlayerLabel));
    const std::string enemyLabel = TextTable::FormatWith(kEnemyLabelFormat, enemy.name);
    const std::string& attacker = enemyHit ? playerLabel : enemyLabel;
    const std::string& defender = enemyHit ? enemyLabel : playerLabel;

    (enemyHit ? enemy : player).hp = hit.leavehp;
    // Must follow the health update, because ShowUnit paints the bar from the unit's own hp.
    ShowUnit(hit.side);

    const std::string harm = Num(hit.harm);
    std::string line = hit.isbaoji ? TextTable::Format(Txt::BattleCriticalLine, attacker, defender, harm)
                                   : TextTable::Format(Txt::BattleHitLine, attacker, defender, harm);
    // Wraps the finished line instead of replacing it, so a hit that is both critical and dodged
    // says both.
    if (hit.isshanbi) line = TextTable::FormatWith(kDodgeLogFormat, line, TextTable::GetText(Txt::BattleDodgedWord));

    std::string prefix(kBlankText);
    if (hit.isbaoji) prefix = TextTable::FormatWith(kCriticalFormat, TextTable::GetText(Txt::AttrBaoji));
    // Takes the critical prefix in as an argument, so neither mark hides the other.
    if (hit.isshanbi) prefix = TextTable::FormatWith(kDodgeFloatFormat, TextTable::GetText(Txt::AttrShanbi), prefix);
    const double f = GetSpeedFactor(speedStep);
    // Rises over the struck unit and lasts exactly as long as the pause before the next hit, so
    // the numbers do not pile up at higher speeds.
    SpawnFloatingText(*(enemyHit ? rightUnit : leftUnit).root, 0.f, 0.f, kFloatRise, kHitSeconds / f,
                      TextTable::FormatWith(kFloatFormat, prefix, harm));

    AppendLog(line);
    hits.pop_front();
    // Stops at the int32 maximum instead of overflowing.
    if (hitsPlayed < INT32_MAX) hitsPlayed += 1;
}

// ---- painting ----------------------------------------------------------------------

BattleUnit& BattleUI::CurrentEnemy() {
    // A series always has an opponent (StartBattle refuses an empty list);
    // the stand-in serves a panel opened without one.
    static BattleUnit standIn{};
    if (enemies.empty()) {
        // Reset on each use, because callers get a writable reference and may have changed its
        // health.
        standIn = BattleUnit{};
        return standIn;
    }
    // The index is capped at the last opponent, so a shorter list cannot be read past its end.
    return enemies[std::min(currentEnemy, enemies.size() - 1)];
}

const BattleUnit& BattleUI::GetCurrentEnemy() const {
    static const BattleUnit kNone{};
    return enemies.empty() ? kNone : enemies[std::min(currentEnemy, enemies.size() - 1)];
}

// A nonzero id alone is not enough: the routine can end by itself while its id stays stored, so
// the scheduler is asked too.
bool BattleUI::IsPlaying() const { return routineId != 0 && eng::RoutineScheduler::IsRunning(routineId); }

void BattleUI::ShowUnit(BattleSide side) {
    const bool left = side == BattleSide::left;
    UnitWidgets& w = left ? leftUnit : rightUnit;
    const BattleUnit& u = left ? player : CurrentEnemy();
    // In timed mode the opponent's figures are masked and the bar stays full, so repainting after
    // each hit reveals nothing.
    if (!left && TimedMode) {
        w.name->SetText(TextTable::FormatWith(kNameFormat, u.name, kMaskText));
        w.hp->SetValueWithoutNotify(1.f);
        w.hpText->SetText(TextTable::FormatWith(kHpFormat, kMaskText, kMaskText));
        w.attr1->SetText(TextTable::FormatWith(kAttr1Format, Label(TextTable::GetText(Txt::AttrAtk), kMaskText),
                                               Label(TextTable::GetText(Txt::AttrDef), kMaskText),
                                               Label(TextTable::GetText(Txt::AttrSudu), kMaskText),
                                               Label(TextTable::GetText(Txt::AttrBaoji), kMaskText)));
        w.attr2->SetText(TextTable::FormatWith(kAttr2Format, Label(TextTable::GetText(Txt::AttrRengxing), kMaskText),
                                               Label(TextTable::GetText(Txt::AttrShanbi), kMaskText),
                                               Label(TextTable::GetText(Txt::AttrMingzhong), kMaskText)));
        return;
    }
    w.name->SetText(TextTable::FormatWith(kNameFormat, u.name, u.realmName));
    // A unit without maximum health shows an empty bar instead of dividing by zero; 150 of 200
    // fills it to 0.75.
    const double fill = u.maxHp > 0 ? u.hp / u.maxHp : 0.0;
    w.hp->SetValueWithoutNotify(static_cast<float>(std::clamp(fill, 0.0, 1.0)));
    w.hpText->SetText(TextTable::FormatWith(kHpFormat, Util::FormatNum(u.hp), Util::FormatNum(u.maxHp)));
    w.attr1->SetText(TextTable::FormatWith(kAttr1Format, Label(TextTable::GetText(Txt::AttrAtk), Num(u.attack)),
                                           Label(TextTable::GetText(Txt::AttrDef), Num(u.defense)),
                                           Label(TextTable::GetText(Txt::AttrSudu), Num(u.sudu)),
                                           Label(TextTable::GetText(Txt::AttrBaoji), Num(u.baoji))));
    w.attr2->SetText(TextTable::FormatWith(kAttr2Format, Label(TextTable::GetText(Txt::AttrRengxing), Num(u.renxing)),
                                           Label(TextTable::GetText(Txt::AttrShanbi), Num(u.shanbi)),
                                           Label(TextTable::GetText(Txt::AttrMingzhong), Num(u.mingzhong))));
}

// `a` is the player's chance and `b` the opponent's.
std::string BattleUI::FormatChance(TxtId<0> textId, double a, double b) {
    return TextTable::FormatWith(kChanceFormat, TextTable::GetText(textId), Percent(a), Percent(b));
}

void BattleUI::ShowHitChances() {
    // These ratios would give away the stats that ShowUnit masks.
    if (TimedMode) {
        chanceText->SetText(kBlankText);
        return;
    }
    const BattleUnit& p = player;
    const BattleUnit& e = CurrentEnemy();
    // A dodge chance sets the attacker's mingzhong against the defender's shanbi: 300 against 100
    // gives 1 - 300 / 400, shown as 25.
    const std::string dodge = FormatChance(Txt::BattleDodgeChance, 1.0 - e.mingzhong / (e.mingzhong + p.shanbi),
                                           1.0 - p.mingzhong / (p.mingzhong + e.shanbi));
    // A critical chance is the attacker's baoji over the sum of it and the defender's renxing, so
    // 100 against 100 shows 50.
    const std::string critical = FormatChance(Txt::BattleCriticalChance, p.baoji / (p.baoji + e.renxing),
                                              e.baoji / (e.baoji + p.renxing));
    chanceText->SetText(TextTable::FormatWith(kChanceLineFormat, dodge, critical));
}

void BattleUI::ShowWins() {
    winsText->SetText(TextTable::Format(Txt::BattleWins, winCount, static_cast<int64_t>(enemies.size())));
}

int32_t BattleUI::GetSpeedFactor(int32_t step) {
    const int32_t n = static_cast<int32_t>(kSpeedFactors.size());
    // In C++ the remainder of a negative step is negative, so n is added before the second
    // remainder. With n = 3, step -1 would give index 2.
    return kSpeedFactors[static_cast<size_t>(((step % n) + n) % n)];
}

void BattleUI::ShowSpeed(int32_t step) {
    // The step outlives a battle; StartBattle shows the one last chosen.
    speedStep = step;
    speedCaption->SetText(TextTable::Format(Txt::BattleSpeedCaption, GetSpeedFactor(step)));
}

void BattleUI::SpawnFloatingText(eng::Node& parent, float x, float y, float toY, double seconds,
                                 std::string_view text) {
    // A template that failed to build costs only the numbers, and the fight still plays.
    if (!floatTemplate) return;
    eng::Node* copy = eng::Node::Instantiate(*floatTemplate, &parent);
    copy->SetName(kFloatTemplate);
    if (eng::Node* t = copy->Find(kFloatTextChild))
        if (auto* label = t->GetComponent<eng::Text>()) label->SetText(text);
    copy->Rect().SetLocalScale({1.f, 1.f});
    copy->Rect().SetAnchoredPosition({x, y});
    // The copy can be destroyed along with its parent before the tween ends. The callback
    // therefore holds a reference that it can test, not a bare pointer.
    const eng::NodeRef ref = copy->Ref();
    eng::Tween::MoveY(*copy, toY, seconds)
        .SetEase(eng::Ease::Flash)
        .OnComplete([ref] {
            if (eng::Node* n = ref.get()) eng::Node::Destroy(n);
        })
        .Play();
}

void BattleUI::SetLog(std::string_view text) {
    // `log` keeps the whole text, because the widget is given all of it again with each added
    // line.
    log.assign(text);
    ShowTextAtEnd(*logView, *logText, log);
}

void BattleUI::AppendLog(std::string_view line) {
    log += '\n';
    log += line;
    ShowTextAtEnd(*logView, *logText, log);
}

void BattleUI::ShowTextAtEnd(eng::ScrollRect& view, eng::Text& text, std::string_view value) {
    text.SetText(value);
    // The content (the text's parent) grows with the text, and the view follows its end.
    eng::Node* content = text.node().Parent();
    if (!content) return;
    // The layout must be current before the height is measured, or the size would be that of the
    // previous text.
    text.node().Rect().ForceRebuild();
    const float h = text.PreferredHeight();
    text.node().Rect().SetSizeDelta({text.node().Rect().SizeDelta().x, h});
    content->Rect().SetSizeDelta({content->Rect().SizeDelta().x, h + kScrollTextPadding});
    // Rebuilt before scrolling, so that position 0, the bottom, refers to the new height.
    content->Rect().ForceRebuild();
    view.SetVerticalNormalizedPosition(0.f);
}

// ---- handlers ------------------------------------------------------------------------

void BattleUI::OnSpeedClick() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    auto p = gm ? gm->GetGameData().GetPlayer() : nullptr;
    int32_t total = 0;
    int32_t lunhui = 0;
    // Without a player both levels stay 0 and the check below decides on that.
    if (p) {
        const auto [big, small] = p->GetLvlPair();
        total = PeoManager::ToTotalLvl(big, small);
        lunhui = p->GetLunhuiLvl();
    }
    // Either level is enough on its own to unlock the speeds, from kSpeedMinLvl upward.
    if (std::max(total, lunhui) > kSpeedMinLvl - 1) {
        // Wraps back to the first factor after the last.
        ShowSpeed((speedStep + 1) % static_cast<int32_t>(kSpeedFactors.size()));
    } else {
        ShowNotice(TextTable::Format(Txt::BattleSpeedLocked, PeoManager::GetJingjieInfo(0, kSpeedMinLvl).name),
                   kNoticeSeconds);
    }
}

void BattleUI::OnCloseClick() {
    // Stops playback first, so no further hit is painted while the panel shuts down.
    if (routineId) StopRoutine(routineId);
    routineId = 0;
    if (OnCloseEvent) {
        // Taken out before the call so that it runs once. It runs while the panel is still open
        // and TimedMode still set, as Close clears that flag.
        const ResultCallback onClose = std::exchange(OnCloseEvent, nullptr);
        onClose(Util::ClampToInt(winCount), Util::ClampToInt(std::max<int64_t>(enemies.size(), 1)));
    }
    Close();
    PlaySound(SoundId::btn);
    SetLog(kBlankText);
    // Comes last, so the other panels are refreshed once this one has closed.
    if (auto* gm = GameManager::Instance()) gm->RefreshTopPanels();
}

}  // namespace lingtai
