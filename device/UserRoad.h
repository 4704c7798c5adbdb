#pragma once

// A road of the user's that changes the project, begun by the device model: its project writes
// reach the project all together or not at all. Ending it unfinished takes them back.
class TUserRoad {
public:
    virtual ~TUserRoad() = default;
    // False when the road's writes are not in the project (the model is then as before it).
    virtual bool Commit() = 0;
};
