#pragma once

#include <functional>
#include <string>

#include "ShellOptions.h"

// The direct mode's payment screen: it shows the order (logged) and ends as the settings say,
// closed unpaid or with the bill reported paid to the local game server's control port, as the
// Java side's ZRActivity.sdkPay does.
namespace PaymentScreen {

// Logs the order and how the page ends through `log`; the caller then reports the page closed.
void play(const ShellOptions::PaymentSettings& settings, const std::string& productId, const std::string& title,
          int amount, int billNumber, const std::function<void(const std::string&)>& log);

// Sends {"cmd": "handler", "name": "shop", "paid": billNumber} as one line to 127.0.0.1:port
// and gives the server's answer line; false (with the reason in `answer`) when it cannot.
bool reportPaid(int port, int billNumber, std::string& answer);

} // namespace PaymentScreen
