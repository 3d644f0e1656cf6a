#pragma once
// A socket on a UDP port of the loopback that counts the datagrams sent to
// it: the WebRTC probes tell by it whether a page sent anything by UDP.

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

class TUdpListener {
 public:
  TUdpListener() { EXPECT_TRUE(socket_.bind(QHostAddress::LocalHost, 0)); }
  quint16 Port() const { return socket_.localPort(); }
  // The datagrams so far: read from the socket when asked, as the kernel
  // holds them from the moment they were sent.
  int Datagrams() {
    while (socket_.hasPendingDatagrams()) {
      socket_.receiveDatagram();
      ++datagrams_;
    }
    return datagrams_;
  }

 private:
  QUdpSocket socket_;
  int datagrams_ = 0;
};
