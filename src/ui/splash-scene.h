/*
 * Declares the splash scene, which only remembers what create needs to pick and place one picture.
 * The datablock and the Vek are held by reference and must outlive it.
 */
#pragma once

#include "app/engine-type.h"
#include "platform/scenes.h"
#include "resources/datablock.h"
#include "vek/vek-utils.h"

namespace quorble {

// The cover picture, shown while the app starts.
class SplashScene final : public platform::Scene {
public:
    SplashScene(EngineType engineType, Datablock& datablock, const Vek& vek)
        : engineType_(engineType), datablock_(datablock), vek_(vek) {}

    std::string_view name() const override { return "splash"; }
    void create(Group& view) override;

private:
    EngineType engineType_;
    Datablock& datablock_;
    const Vek& vek_;
};

} // namespace quorble
