#pragma once
// The player's two saved sound switches. "isSound" is the game's sound switch, the one the title
// screen's button and the settings page both toggle: off silences the effects and the music.
// "isBgSound" is the music switch alone. Music plays only while both are on.

// Mutes what the saved switches have off (the effects for "isSound", the music for "isBgSound");
// what they have on keeps its volume. Run at launch, after the title screen has started the music
// at the volume "isSound" gives, and when the settings page opens.
void ApplySavedSoundSwitches();
// Saves "isSound" and sets the volumes it governs.
void SetGameSound(bool on);
