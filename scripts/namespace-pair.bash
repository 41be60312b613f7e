# Sourced by the scripts that run the program beside simulated controllers (scripts/screenshots,
# scripts/try-dali, scripts/try-remote-site); needs root and iproute2.
#
# namespace_pair NEAR FAR LINK NET makes two network namespaces joined by a veth pair, LINKa in
# NEAR with 10.NET.0.1/24 and LINKb in FAR with 10.NET.0.2/24, loopback up in both. Neither has
# any other link or a route out. A namespace of that name already there stops it (set -e), and
# namespace_pair_delete removes only the namespaces this shell made.
namespace_pair_made=()
namespace_pair() {
  local near=$1 far=$2 link=$3 net=$4
  ip netns add "$near"
  namespace_pair_made+=("$near")
  ip netns add "$far"
  namespace_pair_made+=("$far")
  ip link add "${link}a" netns "$near" type veth peer name "${link}b" netns "$far"
  ip -n "$near" addr add "10.$net.0.1/24" broadcast + dev "${link}a"
  ip -n "$far" addr add "10.$net.0.2/24" broadcast + dev "${link}b"
  for space in "$near" "$far"; do ip -n "$space" link set lo up; done
  ip -n "$near" link set "${link}a" up
  ip -n "$far" link set "${link}b" up
}
namespace_pair_delete() {
  local space
  for space in "${namespace_pair_made[@]}"; do
    ip netns del "$space" 2>/dev/null || true
  done
  namespace_pair_made=()
}
