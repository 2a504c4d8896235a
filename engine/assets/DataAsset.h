#pragma once
// Base of the assets that are records rather than object trees (catalogues, tables of values).
// A bundle owns its data assets for as long as it stays loaded.
namespace engine
{

class DataAsset
{
public:
    virtual ~DataAsset() = default;
};

} // namespace engine
