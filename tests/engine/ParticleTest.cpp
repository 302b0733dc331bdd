/*
 * Loads particle systems from property lists and checks the values they report, the null result
 * for files that cannot be used, the sharing of a parsed file, and what reaches the draw list. The
 * fixture files are only read; the test that needs a changed file works on copies in a temporary
 * folder and points the resource root there. A system draws one command while it is active and
 * none once it is stopped.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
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
    // The expected numbers mirror gather.plist in the fixtures, so the two must change together.
    // The count is cast to float only to fit the same table.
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
    // Both failures have to be logged. The bound is a minimum, so a file may log more than one
    // error.
    EXPECT_GE(log_.errors().size(), 2u);
}

// Systems made from one file share its parsing: a file changed on disk is read again only once
// the file lookups are purged, as after a download. What one system changes stays its own.
TEST_F(ParticleTest, AFileIsParsedOnceForEverySystemMadeFromIt)
{
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zr-particles-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* file : {"gather.plist", "button.png"})
        std::filesystem::copy_file(std::string(ZR_TEST_FIXTURES "/display/") + file, folder / file,
                                   std::filesystem::copy_options::overwrite_existing);
    eng::FileUtils::getInstance().setResourceRoot(folder.string());
    // Replaces the digits between the key's <real> tag and the next '<', so "60" becomes "7". The
    // key and tag must stand in the file exactly as spelled here, with nothing between them. The
    // whole text is read before the output stream opens, since opening it empties the file, and
    // that stream closes at the end of its statement, so the next create sees the new text.
    const auto rewriteCount = [&](const std::string& count) {
        std::stringstream text;
        text << std::ifstream(folder / "gather.plist").rdbuf();
        std::string plist = text.str();
        const std::string key = "<key>maxParticles</key><real>";
        const std::size_t at = plist.find(key) + key.size();
        plist.replace(at, plist.find('<', at) - at, count);
        std::ofstream(folder / "gather.plist") << plist;
    };

    eng::ParticleSystem* first = eng::ParticleSystem::create("gather.plist");
    ASSERT_NE(first, nullptr);
    // Changes only this system: second must still start at the file's 32.
    first->setStartSize(1);
    rewriteCount("7");
    eng::ParticleSystem* second = eng::ParticleSystem::create("gather.plist");
    ASSERT_NE(second, nullptr);
    // The disk says 7 by now, but the earlier parsing still answers with 60.
    EXPECT_EQ(second->getTotalParticles(), 60u);
    EXPECT_FLOAT_EQ(second->getStartSize(), 32);

    eng::FileUtils::getInstance().purgeCachedEntries();
    eng::ParticleSystem* third = eng::ParticleSystem::create("gather.plist");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getTotalParticles(), 7u);
    // The purge makes the list be read again, yet the texture stays the same shared object.
    EXPECT_EQ(third->getTexture(), second->getTexture());
    std::filesystem::remove_all(folder);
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
    // The reset keeps the values set above instead of going back to the file's: 32 * 0.5 = 16
    // here, and 30 * 0.5 = 15 for the speed variance.
    EXPECT_FLOAT_EQ(system->getStartSize(), 16);
    EXPECT_FLOAT_EQ(system->getSpeedVar(), 15);
    system->setPosition(5, 6);
    list.capture(*system);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands().front().kind, eng::RenderCommand::Kind::Particles);
    EXPECT_EQ(list.commands().front().quad[0], eng::Point(5, 6));
}

} // namespace
