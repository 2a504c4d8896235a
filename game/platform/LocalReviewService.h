#pragma once
// The store's in-app review service as the desktop has it: there is no store review dialog here, so asking
// for a review flow (or launching one) answers at once that none is available.
#include <memory>
#include <string>

struct ReviewFlowRequest
{
    bool isDone = false;
    std::string error;
};

class LocalReviewService
{
public:
    static constexpr const char* k_Unavailable = "ReviewUnavailable";

    std::shared_ptr<ReviewFlowRequest> RequestReviewFlow();
    std::shared_ptr<ReviewFlowRequest> LaunchReviewFlow();
};
