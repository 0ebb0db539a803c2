#pragma once

#include "PrivateCups.h"

#include <gtest/gtest.h>

// The printer worlds of these tests. The program starts with every queue hidden (PrinterWorld.cpp), so
// the workstation's own printers never change what a test sees; a test that prints holds a
// PrivateQueues and finds the private server's two queues, the default one writing PDF files.
class PrivateQueues {
public:
    PrivateQueues() : server(PrivateCups::shared()) { server.use(); }
    ~PrivateQueues() { PrivateCups::hideQueues(); }
    PrivateQueues(const PrivateQueues&) = delete;
    PrivateQueues& operator=(const PrivateQueues&) = delete;

    PrivateCups& server;
};

// Asserts inside a test that the private server runs.
#define ASSERT_PRIVATE_QUEUES(queues) ASSERT_TRUE((queues).server.isRunning()) << (queues).server.error().toStdString()
