#!/usr/bin/env bash
# A real lighting console for tests: OLA in a network namespace of its own, cabled to the caller's.
#
#     Scripts/ola-console.sh artnet|sacn|both [SUB-NET] [unplugged]
#
# Each input line "UNIVERSE LEVEL,LEVEL,..." sets one of up to four universes, which is then sent again and again until
# the input ends. With both protocols a line names the one to use first, as in "sacn 1 255,255". OLA's universe N is
# sACN universe N, and Art-Net port-address N modulo 16. Art-Net goes only to the nodes that answer a poll. The caller
# gets the adapter "stage" with 10.77.0.1; the console is 10.77.0.2.
#
# OLA's Art-Net node has one net and sub-net for all its ports, 0 unless SUB-NET (0 to 239, counted across the nets: net
# SUB-NET / 16, sub-net SUB-NET modulo 16) says otherwise; its universe N is then port-address 16 x SUB-NET + N modulo 16.
# A console with a SUB-NET has a cable of its own, so that consoles of several sub-nets can play at once: the caller's
# adapter "stage-SUB-NET" with 10.77.(16 + SUB-NET).1, and the console at .2.
#
# With "unplugged" the caller gets its adapter only at the input line "plug", and loses it again at "unplug", as when a
# cable is plugged in and pulled out. The console sends all the while.
#
# Run it inside a network namespace that has only loopback (unshare -rn), and start the receiver after "ready".
set -euo pipefail
PATH=$PATH:/usr/sbin

declare -A plugins=([artnet]=artnet [sacn]=e131)
case ${1-} in
artnet | sacn) protocols=("$1") ;;
both) protocols=(artnet sacn) ;;
*) echo "usage: $0 artnet|sacn|both [SUB-NET] [unplugged]" >&2 && exit 2 ;;
esac
subnet= plugged=yes
for argument in "${@:2}"; do
    if [[ $argument == unplugged ]]; then plugged=no; else subnet=$argument; fi
done
cable=stage network=10.77.0
if [[ -n $subnet ]]; then
    [[ $subnet =~ ^(0|[1-9][0-9]{0,2})$ ]] && ((subnet <= 239)) || { echo "$0: the sub-net is one of 0 to 239" >&2 && exit 2; }
    cable=stage-$subnet network=10.77.$((16 + subnet))
fi

# The caller's namespace stays where this shell is, and the console's is made for a second run of the script.
if [[ -z ${OLA_CONSOLE_CALLER-} ]]; then
    if ip -o link show up | grep -v ': lo:' | grep -qv ': stage'; then
        echo "$0: this network namespace is not a private one" >&2
        exit 1
    fi
    OLA_CONSOLE_CALLER=$$ unshare --net "$0" "$@"
    exit
fi
caller=$OLA_CONSOLE_CALLER

connect() {
    ip link set lo up
    ip link add console type veth peer name "$cable"
    ip address add "$network.2/24" broadcast + dev console
    ip link set console up
    ip route add default via "$network.1" dev console
    [[ $plugged == no ]] || plug
}

# The far end moves to the caller, and back.
plug() {
    ip link set "$cable" netns "$caller"
    nsenter --target "$caller" --net sh -c "ip address add $network.1/24 broadcast + dev $cable && ip link set $cable up"
}

unplug() {
    nsenter --target "$caller" --net ip link set "$cable" netns $$
}

configure() {
    for other in artnet dummy e131 espnet ftdidmx gpio karate kinet milinst nanoleaf opendmx openpixelcontrol osc \
        pathport renard sandnet shownet spi spidmx stageprofi uartdmx usbdmx usbserial; do
        echo "enabled = false" >"$settings/ola-$other.conf"
    done
    for protocol in "${protocols[@]}"; do
        printf 'enabled = true\nalways_broadcast = false\n' >"$settings/ola-${plugins[$protocol]}.conf"
    done
    printf 'net = %d\nsubnet = %d\n' $((${subnet:-0} / 16)) $((${subnet:-0} % 16)) >>"$settings/ola-artnet.conf"
    chmod -R a+rwX "$settings"
}

start_daemon() {
    # It refuses to run as root, and in a user namespace there is no other user to change to.
    local as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    "${as_other[@]}" true 2>/dev/null || as_other=(unshare --map-user=65534 --map-group=65534)
    "${as_other[@]}" olad -c "$settings" --no-http --no-register-with-dns-sd </dev/null >/dev/null 2>&1 &
    daemon=$!

    # A client that finds no daemon would start one of its own.
    until [[ -n $(ss -Hltn 'sport = 9010') && $(ola_dev_info) == *"Device ${#protocols[@]}"* ]]; do
        kill -0 "$daemon"
        sleep 0.05
    done
}

# The devices are numbered in the order of the plugins: Art-Net before sACN.
declare -A devices=()
number_devices() {
    local protocol number=1
    for protocol in artnet sacn; do
        if [[ " ${protocols[*]} " == *" $protocol "* ]]; then
            devices[$protocol]=$number
            number=$((number + 1))
        fi
    done
}

play() {
    local -A held=() ports=()
    local line partial= protocol universe levels status device
    while true; do
        status=0
        IFS= read -r -t 0.25 line || status=$?
        # A read that times out within a line, as on a busy machine, keeps what it has read as it is, and the rest comes
        # next.
        if ((status > 128)); then
            partial+=$line
        elif ((status == 0)); then
            line=$partial$line partial=
        fi
        if ((status == 0)) && [[ $line == plug || $line == unplug ]]; then
            "$line"
        elif ((status == 0)); then
            if ((${#protocols[@]} == 1)); then
                protocol=${protocols[0]}
                read -r universe levels <<<"$line"
            else
                read -r protocol universe levels <<<"$line"
            fi
            device=${devices[$protocol]}
            if [[ ! -v held[$universe] ]]; then
                ola_patch -d "$device" -p "${ports[$device]-0}" -u "$universe"
                ports[$device]=$((${ports[$device]-0} + 1))
            fi
            held[$universe]=$levels
        elif ((status <= 128)); then
            return
        fi
        for universe in "${!held[@]}"; do
            ola_set_dmx -u "$universe" -d "${held[$universe]}"
        done
    done
}

settings=$(mktemp -d)
daemon=
trap '[[ -z $daemon ]] || { kill "$daemon" && wait "$daemon"; } || true; rm -rf "$settings"' EXIT

connect
configure
start_daemon
number_devices
echo ready
play >/dev/null
