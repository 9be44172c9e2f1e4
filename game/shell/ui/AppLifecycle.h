#pragma once
// The frame hook of the running game: drives the game clock while in game and
// saves when the app leaves the foreground or quits.
#include "engine/ui/Component.h"

namespace lingtai {

class AppLifecycle : public eng::Component {
public:
    void Init() {}
    bool IsInGame() const;

    void Update(double dt) override;
    void OnBackground() override;
    void OnForeground() override;
    void OnQuit() override;
    const char* Kind() const override { return "AppLifecycle"; }
};

}  // namespace lingtai
