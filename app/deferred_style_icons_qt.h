#pragma once
// The arrows of the toolbars' and menu bars' overflow buttons, made when one
// is first painted. The style makes them as every toolbar and menu bar is
// built, reading pictures whose format it first looks up among every image
// format the system has; most windows never overflow, and those that do get
// the same arrows, for the direction of the moment each was asked for.
namespace nuvel {

// Puts a style over the application's own (once) that gives these arrows so;
// everything else is the application's style as it was.
void InstallDeferredStyleIcons();

}  // namespace nuvel
