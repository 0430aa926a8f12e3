"""The sound keys the game plays; tools/synth makes one file for each, named after its key."""

EFFECTS = [
    # interface and economy
    "RegularClick", "BuildingClick", "Build", "BuildingPurchase", "UpgradeBuilding", "SellBuilding",
    "CollectGold", "CoinsPurchase", "OilPurchase", "GemsPurchase", "GemsFinish", "ShieldPurchase",
    "GoToCity", "WarningSound", "RouletteSpin", "RouletteWin",
    # production started and collected
    "ProduceGold", "ProduceOil", "ProduceBarracks", "ProduceMech", "ProduceSpecial",
    "CollectElixir", "CollectBarracks", "CollectMech", "CollectSpecial",
    # research confirmed
    "UpgradeBarracks", "UpgradeMech", "UpgradeSpecial",
    # towers and buildings in battle
    "3TowerMUAttack", "10TowerSUAttack", "11TowerAOEAttack", "12TowerAirAttack", "13TowerStunAttack",
    "BuildingDeath", "TowerDeath",
    # units in battle
    "ASoldierAttack", "BSwordmanAttacknew", "CTankAttack", "DMechAttack", "EPlaneAttack",
    "FFemaleSoldierAttack",
    "ASoldierDeath", "BSwordmanDeath", "CTankDeath", "DMechDeath", "EPlaneDeath", "FFemaleSoldierDeath",
]

MUSIC = ["LogoSound", "LoadingMusic", "MainMusic", "AttackMusic"]
