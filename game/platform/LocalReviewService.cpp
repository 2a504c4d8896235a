/*
 * Answers both review calls with a request that is already done and carries the unavailable error,
 * so a waiting caller finishes immediately.
 */
#include "game/platform/LocalReviewService.h"

namespace
{
std::shared_ptr<ReviewFlowRequest> Unavailable()
{
    return std::make_shared<ReviewFlowRequest>(ReviewFlowRequest{true, LocalReviewService::k_Unavailable});
}
} // namespace

std::shared_ptr<ReviewFlowRequest> LocalReviewService::RequestReviewFlow()
{
    return Unavailable();
}

std::shared_ptr<ReviewFlowRequest> LocalReviewService::LaunchReviewFlow()
{
    return Unavailable();
}
