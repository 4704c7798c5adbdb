#pragma once

#include <cstdint>

class TDeviceInstanz;
class TEtsMainGroup;
class TEtsMiddleGroup;
class TEtsSubGroup;

// The middle- and sub-group nodes of a model below its main-group nodes: made on first need
// (TDeviceInstanz::LoadGrpAdr) and for each address made in the project. Owned by the model.
class TGrpAdrSubNodes {
public:
    explicit TGrpAdrSubNodes(TDeviceInstanz& model) : model_(model) {}

    // Builds the nodes of middle and sub groups that have none yet below the main nodes.
    void MakeMidSubAdrGrp();
    // Puts the nodes of one address into the maps and the windows' trees; a group not given is
    // searched by the address. Always true.
    bool InsertGrpAddr(std::uint16_t address, TEtsMainGroup* main, TEtsMiddleGroup* middle, TEtsSubGroup* sub);

private:
    TDeviceInstanz& model_;
};
