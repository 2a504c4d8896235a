#pragma once
// Factories for the online services' screen controllers, so their layouts in content can carry them:
// {"component": "UpdatePrompt", "body": "Safe/Panel/Body", "flexibleBodyText": "...", "immediateBodyText":
// "..."}.
class ServiceAssetFactories
{
public:
    static void Register();
};
