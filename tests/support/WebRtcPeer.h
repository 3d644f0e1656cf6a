#pragma once
// The part that the WebRTC probes of the tests share: a script that offers
// the peer connection `pc` to a peer at a UDP and a TCP port of the
// loopback, answers for the peer (the offer with the peer's own ICE
// credentials) and tells the connection of the peer's two ways in; then it
// calls the page's `report()`, or sets window.rtcReport to the error.

#include <QString>

inline QString WebRtcCallPeerScript(quint16 udpPort, quint16 tcpPort) {
  return QStringLiteral(R"JS(
  pc.createOffer().then(function (offer) {
    return pc.setLocalDescription(offer).then(function () {
      var sdp = offer.sdp.replace(/a=ice-ufrag:.*\r\n/g, "a=ice-ufrag:peer\r\n")
                         .replace(/a=ice-pwd:.*\r\n/g, "a=ice-pwd:peerpeerpeerpeerpeerpeer\r\n")
                         .replace(/a=setup:actpass/g, "a=setup:active");
      return pc.setRemoteDescription({type: "answer", sdp: sdp});
    });
  }).then(function () {
    return pc.addIceCandidate({candidate: "candidate:1 1 udp 2122260223 127.0.0.1 %1 typ host",
                               sdpMid: "0", sdpMLineIndex: 0});
  }).then(function () {
    return pc.addIceCandidate({candidate: "candidate:2 1 tcp 1518280447 127.0.0.1 %2 typ host tcptype passive",
                               sdpMid: "0", sdpMLineIndex: 0});
  }).then(report, function (e) { window.rtcReport = JSON.stringify({error: String(e)}); });
)JS")
      .arg(udpPort)
      .arg(tcpPort);
}
