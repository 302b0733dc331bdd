#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "tests/support/DisplayFixture.h"

namespace {

class ParticleTest : public DisplayFixture {};

TEST_F(ParticleTest, ConfigurationIsReadFromTheFile)
{
    eng::ParticleSystem* system = eng::ParticleSystem::create("gather.plist");
    ASSERT_NE(system, nullptr);
    struct Case {
        const char* key;
        float actual;
        float expected;
    };
    const Case cases[] = {
        {"count", static_cast<float>(system->getTotalParticles()), 60},
        {"duration", system->getDuration(), 0.5f},
        {"life", system->getLife(), 1.2f},
        {"life variance", system->getLifeVar(), 0.3f},
        {"start size", system->getStartSize(), 32},
        {"start size variance", system->getStartSizeVar(), 8},
        {"end size", system->getEndSize(), 12},
        {"end size variance", system->getEndSizeVar(), 4},
        {"speed", system->getSpeed(), 150},
        {"speed variance", system->getSpeedVar(), 30},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.key;
    EXPECT_EQ(system->getBlendFunc(), (eng::BlendFunc{eng::blend::SourceAlpha, eng::blend::One}));
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 30);
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(ParticleTest, UnusableFilesGiveNull)
{
    EXPECT_EQ(eng::ParticleSystem::create("missing.plist"), nullptr);
    EXPECT_EQ(eng::ParticleSystem::create("no-particles.plist"), nullptr);
    EXPECT_GE(log_.errors().size(), 2u);
}

TEST_F(ParticleTest, ScaledBurstRestartsAndDrawsWhileActive)
{
    eng::ParticleSystem* system = eng::ParticleSystem::create("gather.plist");
    // What a gathering building does: halve the sizes and speeds, set the burst, restart.
    system->setStartSize(system->getStartSize() * 0.5f);
    system->setSpeedVar(system->getSpeedVar() * 0.5f);
    system->setTotalParticles(20);
    system->stopSystem();
    eng::DrawList list;
    list.capture(*system);
    EXPECT_TRUE(list.commands().empty());

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getResetCount(), 1u);
    EXPECT_EQ(system->getTotalParticles(), 20u);
    EXPECT_FLOAT_EQ(system->getStartSize(), 16);
    EXPECT_FLOAT_EQ(system->getSpeedVar(), 15);
    system->setPosition(5, 6);
    list.capture(*system);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands().front().kind, eng::RenderCommand::Kind::Particles);
    EXPECT_EQ(list.commands().front().quad[0], eng::Point(5, 6));
}

} // namespace
