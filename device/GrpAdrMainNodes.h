#pragma once

class TDeviceInstanz;
class TEtsMainGroup;
class TSorvGrpAdrBasis;

// The main-group nodes of a model over the project's main groups, and its group-address folder:
// the two halves of TDeviceInstanz::GetGrpAdrFromServer. Owned by the model.
class TGrpAdrMainNodes {
public:
    explicit TGrpAdrMainNodes(TDeviceInstanz& model) : model_(model) {}

    // The main groups read from the project (the project's identity as the open read it).
    void ReadFromServer();
    // The nodes made over them, and the folder once; the configuration windows drop their
    // group-address nodes first, and the middle and sub nodes, the loaded flag and the address
    // cache go with the old nodes.
    void Make();
    // Files a node of the main group and answers the node filed under its id.
    TSorvGrpAdrBasis* Insert(TEtsMainGroup* main);

private:
    TDeviceInstanz& model_;
};
