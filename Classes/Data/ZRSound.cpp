#include "Data/ZRSound.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/Random.h"
#include "engine/platform/UserDefault.h"

bool isCloseMusic()
{
    // Only this process sets the switch, through the store, so the value read at the store's
    // revision holds until the revision moves: a sound costs no look at the file.
    static unsigned long readAt = 0;
    static bool off = false;
    eng::UserDefault& store = eng::UserDefault::getInstance();
    const unsigned long revision = store.revision();
    if (revision != readAt) {
        off = store.getBoolForKey("CCUSERDEFAULT_IS_TURN_OFF_MUSIC", false);
        readAt = revision;
    }
    return off;
}

void playMusicByPath(const char* path)
{
    if (!path || isCloseMusic())
        return;
    eng::AudioEngine::getInstance().playEffect(path);
}

void playMusicByArray(const eng::Array* paths)
{
    if (!paths || paths->count() == 0 || isCloseMusic())
        return;
    // Scaled draw, not a modulo, so every element has the same chance; from the cosmetic source,
    // so a sound never moves what a battle simulates.
    const std::size_t index = static_cast<std::size_t>(eng::Random::cosmetic().drand48() * paths->count());
    const auto* path = dynamic_cast<const eng::String*>(paths->objectAtIndex(index));
    if (!path) {
        eng::logWarning("playMusicByArray: element %zu is not a path", index);
        return;
    }
    eng::AudioEngine::getInstance().playEffect(path->text());
}

void playBackgroundMusicByPath(const char* path)
{
    playBackgroundMusicByPath(path, true);
}

void playBackgroundMusicByPath(const char* path, bool loop)
{
    if (!path || isCloseMusic())
        return;
    eng::AudioEngine::getInstance().playBackgroundMusic(path, loop);
}

void stopBackgroundMusic()
{
    eng::AudioEngine::getInstance().stopBackgroundMusic();
}
