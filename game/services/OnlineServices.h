#pragma once
// Starts the long-lived online services with the main scene (the splash has made the privacy decision that
// switches analytics on): the analytics channels (and the run-start event), remote configuration, the update
// and rating managers (found or created, kept across scene loads) and the connection monitor. Starting them
// again finds the running ones.
class OnlineServices
{
public:
    static void Start();
};
