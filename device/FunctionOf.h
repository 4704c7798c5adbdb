#pragma once

class TDataBasis;
class TDeviceInstanz;

// The function a data object belongs to: its ancestor right below the model's device object
// (itself when it is one); none for the device object and for an object outside the device's tree.
TDataBasis* FunctionOf(const TDeviceInstanz& model, TDataBasis* object);
