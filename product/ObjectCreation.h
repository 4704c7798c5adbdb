#pragma once

class TDataBasis;

// Lets a data object whose settings decide communication objects ask for them, through its own
// creation; what the asks do is the device model's (made, or only noted by a probe).
// The controller's and the extension unit's data objects; false for any other.
bool AskClimateObjects(TDataBasis& object);
// Every data object of the device that makes communication objects; false for any other.
bool AskObjectCreation(TDataBasis& object);
