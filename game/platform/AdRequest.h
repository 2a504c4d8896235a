#pragma once
// One ad load's request: string extras (e.g. "npa") and the extras of each mediation network.
#include <map>
#include <string>
#include <vector>

// Options handed to one mediation network, by option name.
struct MediationExtras
{
    std::string network;
    std::map<std::string, bool> options;
};

struct AdRequest
{
    std::map<std::string, std::string> extras;
    std::vector<MediationExtras> mediationExtras;

    AdRequest& AddExtra(const std::string& key, const std::string& value)
    {
        extras[key] = value;
        return *this;
    }
    AdRequest& AddMediationExtras(const MediationExtras& networkExtras)
    {
        mediationExtras.push_back(networkExtras);
        return *this;
    }
};
