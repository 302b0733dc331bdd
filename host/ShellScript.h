#pragma once

#include <deque>
#include <functional>
#include <istream>
#include <string>

#include "engine/base/Geometry.h"

// The shell's input: one command a line, as a tester or a script drives the phone.
//   tap x y                  a finger down and up at a frame pixel (y from the top)
//   drag x0 y0 x1 y1         down at the first point, moved to the second over 10 frames, up
//   hold x y seconds         down, kept there, up
//   background / foreground  the game leaves the screen / comes back
//   login                    the platform sign-in is done (what the Java side reports)
//   wait seconds             frames go by
//   pause seconds            wall-clock seconds go by at the frames' real pace, also on the
//                            fast clock, so replies the screen shows nothing of can come in
//   screenshot PATH          the next frame is written as a PNG (not when headless); a relative
//                            PATH lies in the --screenshots directory, and without one the
//                            picture is left out
//   type TEXT                the rest of the line typed into the focused edit box, as the
//                            phone's keyboard sends it (direct mode only)
//   enter                    the keyboard's return key on the focused edit box (direct mode only)
//   until scene|activity|node|gone NAME [SECONDS]
//                            frames go by until the running scene or the current activity is
//                            of class NAME, or a visible node of that class is on the running
//                            scene, or (gone) none is any more; the shell gives up and stops with a failure once SECONDS
//                            (default 30) have passed both on the game's clock and on the wall
//                            clock, so a fast clock still gives the servers their time
//   raid                     asks for a raid on a random opponent, as the attack menu does
//   replay WAR_ID            asks for the replay of a stored battle, as the mail screen does
//   clanwar index|entry      asks for the clan-war index or war map of the logged-in player
//                            and opens the world map with the reply (placement or war), as
//                            the clan war's sign-up page does
//   player                   prints the player's state store as "player: {JSON}" (figures,
//                            army, research; scripts/run sets the game server's beside it)
//                            (these four in the direct mode only: the phone has no such call)
//   quit                     the shell stops
// Blank lines and lines starting with "#" are skipped; anything else is reported and skipped.
// A script played after the road names the game server's scenario it needs in a line
// "# scenario: FILE" (one line per account it is played on; none: the road's own), which
// scripts/screens and the layout test read.
class ShellScript {
public:
    enum class Kind { Tap, Drag, Hold, Background, Foreground, Login, Wait, Pause, Screenshot, Type, Enter, Until, Raid, Replay, ClanWar, Player, Quit };
    // What an until command waits for.
    enum class Awaited { Scene, Activity, Node, Gone };
    static constexpr double DefaultUntilSeconds = 30;

    struct Command {
        Kind kind = Kind::Wait;
        eng::Point from;
        eng::Point to;
        double seconds = 0;
        std::string path;
        std::string text;
        // The class an until command waits for.
        Awaited awaited = Awaited::Scene;
        std::string className;
        // The stored battle of a replay.
        int warId = 0;
        // A clan-war step: the war map rather than the index.
        bool clanWarEntry = false;
    };

    // False (with the reason) for a line that is not a command; a skipped line gives true
    // and no command.
    static bool parse(const std::string& line, Command* command, bool* isCommand, std::string* error);
    // Hands every command of the input to `add`, reports bad lines (by `source` and number) and
    // skips them, and ends with a quit: the end of the input ends the shell.
    static void readCommands(std::istream& in, const char* source, const std::function<void(const Command&)>& add);
    // The shell's feed: the script file's commands at once, or, without a script, standard
    // input's as they are typed, read beside the frame loop (`add` must keep alive what it
    // reaches). False, with the reason on stderr, when the script cannot be read.
    static bool feedCommands(const std::string& script, const std::function<void(const Command&)>& add);

    void add(const Command& command) { commands_.push_back(command); }
    bool empty() const { return commands_.empty(); }
    Command take();

private:
    std::deque<Command> commands_;
};
